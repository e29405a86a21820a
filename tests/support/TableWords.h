// Test helper: the words of a counted table with their frequencies, for comparing a count with
// the words expected whatever the table's order.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "word_table/WordTable.h"

namespace zqf {

using TableWordCounts = std::map<std::u16string, int64_t>;

inline TableWordCounts WordsOf(const WordTable& table) {
    TableWordCounts words;
    for (int64_t i = 1; i <= table.lngNumWords; ++i) {
        words[table[i].strWord] = table[i].lngFrequency;
    }
    return words;
}

}  // namespace zqf
