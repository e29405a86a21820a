// A word sink for tests: records every word the tokenizer hands on and through which door.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "recognition/WordSink.h"

namespace zqf {

class RecordingWordSink : public WordSink {
  public:
    enum class Via { GetWords2, AddWordToList };
    struct Entry {
        Via via;
        std::u16string word;
        bool operator==(const Entry&) const = default;
    };

    void GetWords2(std::u16string_view word) override { Record(Via::GetWords2, word); }
    void AddWordToList(std::u16string_view word) override { Record(Via::AddWordToList, word); }

    std::vector<std::u16string> Words() const {
        std::vector<std::u16string> words;
        for (const Entry& entry : entries) words.push_back(entry.word);
        return words;
    }

    std::vector<Entry> entries;
    std::function<void()> afterEachWord;  // lets a test act as the user during the scan

  private:
    void Record(Via via, std::u16string_view word) {
        entries.push_back({via, std::u16string(word)});
        if (afterEachWord) afterEachWord();
    }
};

}  // namespace zqf
