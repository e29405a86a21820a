// The numbered program texts: captions, titles and messages that are not fixed in the code.
// LoadProgramText fills the store from data/zqf.dat; GetProgramText serves one text.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace zqf {

// The store behind GetProgramText. Tests may fill it directly.
class ProgramTextStore {
public:
    static ProgramTextStore& Instance();
    void Clear() { texts_.clear(); }
    void Set(int number, std::u16string text) { texts_[number] = std::move(text); }
    // The text, or empty when there is none under that number (or it is "~").
    std::u16string Get(int number) const;
    size_t Size() const { return texts_.size(); }

private:
    std::map<int, std::u16string> texts_;
};

std::u16string GetProgramText(int number);

}  // namespace zqf
