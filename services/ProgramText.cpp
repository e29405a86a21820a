// The in-memory store of program texts.
#include "services/ProgramText.h"

namespace zqf {

ProgramTextStore& ProgramTextStore::Instance() {
    static ProgramTextStore store;
    return store;
}

std::u16string ProgramTextStore::Get(int number) const {
    auto it = texts_.find(number);
    if (it == texts_.end() || it->second == u"~") return {};
    return it->second;
}

std::u16string GetProgramText(int number) { return ProgramTextStore::Instance().Get(number); }

}  // namespace zqf
