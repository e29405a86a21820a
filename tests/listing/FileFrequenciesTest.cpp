// The words' counts per file: gathered by place in the table's order of discovery, read by table
// index once the table is ordered, kept only for the files that hold each word.
#include <gtest/gtest.h>

#include <vector>

#include "listing/FileFrequencies.h"
#include "word_table/WordTable.h"

namespace zqf {
namespace {

std::vector<FileFrequency> CountsAt(const FileFrequencies& files, int64_t index) {
    const auto counts = files.CountsOf(index);
    return {counts.begin(), counts.end()};
}

void Order(WordTable& table) {
    table.SortWordTable();
    table.MarkInfrequentWords();
    table.ComputeTotals();
    table.ComputeFrequencyOrder();
}

TEST(FileFrequencies, CountsGatheredByPlaceAreReadByTableIndexAfterTheOrdering) {
    WordTable table;
    // Found in this order: places 1 zebra, 2 apple, 3 mango.
    table.AddWordWithCount(u"zebra", 3);
    table.AddWordWithCount(u"apple", 2);
    table.AddWordWithCount(u"mango", 4);
    FileFrequencies files(/*perFileCounts=*/true);
    const uint32_t first = files.AddFile(u"a.txt");
    const uint32_t second = files.AddFile(u"b.txt");
    files.Add(first, 1, 1);
    files.Add(first, 3, 4);
    files.Add(second, 1, 2);
    files.Add(second, 2, 2);
    files.Add(second, 0, 9);  // a word the table did not take
    Order(table);
    files.IndexBy(table);
    ASSERT_EQ(table[1].strWord, u"apple");
    EXPECT_EQ(files.NumberOfFiles(), 2);
    EXPECT_EQ(files.FileNames(), (std::vector<std::u16string>{u"a.txt", u"b.txt"}));
    EXPECT_EQ(files.FilesContaining(1), 1);
    EXPECT_EQ(CountsAt(files, 1), (std::vector<FileFrequency>{{1, 2}}));
    EXPECT_EQ(table[2].strWord, u"mango");
    EXPECT_EQ(CountsAt(files, 2), (std::vector<FileFrequency>{{0, 4}}));
    EXPECT_EQ(table[3].strWord, u"zebra");
    EXPECT_EQ(files.FilesContaining(3), 2);
    EXPECT_EQ(CountsAt(files, 3), (std::vector<FileFrequency>{{0, 1}, {1, 2}}));
    EXPECT_EQ(files.FilesContaining(4), 0);
    EXPECT_TRUE(files.CountsOf(0).empty());

    // Without per-file counts only the number of files is kept.
    FileFrequencies numbers;
    numbers.AddFile(u"a.txt");
    numbers.Add(0, 3, 4);
    numbers.IndexBy(table);
    EXPECT_EQ(numbers.FilesContaining(2), 1);
    EXPECT_TRUE(numbers.CountsOf(2).empty());
}

TEST(FileFrequencies, TheOneFileOfASingleInputHoldsEveryWord) {
    WordTable table;
    table.AddWordWithCount(u"sea", 3);
    table.AddWordWithCount(u"harbour", 1);
    Order(table);
    const FileFrequencies files = FileFrequencies::OfOneFile(table, u"standard input", true);
    EXPECT_EQ(files.FileNames(), (std::vector<std::u16string>{u"standard input"}));
    EXPECT_EQ(CountsAt(files, 1), (std::vector<FileFrequency>{{0, 1}}));
    EXPECT_EQ(CountsAt(files, 2), (std::vector<FileFrequency>{{0, 3}}));
    EXPECT_EQ(files.FilesContaining(2), 1);
}

}  // namespace
}  // namespace zqf
