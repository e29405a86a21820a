// Partial tables: the bytes of a small table, written and read back whole (words of every kind
// of unit, the files' columns, the facts), and each kind of file the reader refuses: not a
// partial table, another version, cut short anywhere, any byte changed.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "listing/FileFrequencies.h"
#include "listing/PartialTableFormat.h"
#include "listing/PartialTableReader.h"
#include "listing/PartialTableWriter.h"
#include "services/CodePage.h"
#include "support/TempFolder.h"
#include "word_table/WordTable.h"

namespace zqf {
namespace {

// Tests the partial table format from three sides: tables written and read back, the exact bytes
// of a small one, and files that must be refused. Read drains a file through the reader into a
// ReadBack, which keeps the error beside whatever was read before it. Bytes drives the writer
// alone and collects its output in a string, which tests cut, change or extend and give to Read by
// way of a temporary folder. The writer takes Begin, then the words in ascending order, then End;
// the reader takes Open, Next until it returns false, then Error.
struct ReadBack {
    PartialTableError error;
    PartialTableFacts facts;
    std::vector<std::u16string> words;
    std::vector<int64_t> frequencies;
    std::vector<int64_t> files;
    std::vector<std::vector<FileFrequency>> perFile;
};

ReadBack Read(const std::string& path) {
    ReadBack back;
    PartialTableReader reader;
    back.error = reader.Open(path);
    if (back.error) return back;
    back.facts = reader.Facts();
    PartialTableRecord record;
    // The same record is filled again by the following Next, so its word and counts are copied out
    // in each round.
    while (reader.Next(record)) {
        back.words.emplace_back(record.word);
        back.frequencies.push_back(record.frequency);
        back.files.push_back(record.files);
        back.perFile.emplace_back(record.perFile.begin(), record.perFile.end());
    }
    // Next returns false at the end and on a fault alike, and Error tells them apart. The words
    // already in back may therefore come from a damaged file.
    back.error = reader.Error();
    return back;
}

// Without perFile the words get the frequencies 1, 2, 3 and so on. With it there must be one list
// for each word, and the frequency and number of files come from that list: {0, 2}, {2, 1} gives
// frequency 3 in 2 files. The words must be in ascending order, or End fails.
std::string Bytes(const PartialTableFacts& facts, const std::vector<std::u16string>& words,
                  const std::vector<std::vector<FileFrequency>>& perFile = {}) {
    std::string bytes;
    PartialTableWriter writer([&bytes](std::string_view chunk) {
        bytes += chunk;
        return true;
    });
    PartialTableFacts header = facts;
    // The header goes out before the words, so their number has to be known in advance; End fails
    // if fewer follow.
    header.numberOfWords = static_cast<int64_t>(words.size());
    writer.Begin(header);
    for (size_t i = 0; i < words.size(); ++i) {
        if (perFile.empty()) {
            writer.Word(words[i], static_cast<int64_t>(i) + 1);
            continue;
        }
        int64_t sum = 0;
        for (const FileFrequency& count : perFile[i]) sum += count.count;
        writer.Word(words[i], sum, static_cast<int64_t>(perFile[i].size()), perFile[i]);
    }
    EXPECT_TRUE(writer.End());
    return bytes;
}

// The total needs more than 32 bits and one file name has letters outside ASCII. The total does
// not match the words the tests write, and such tables still read back without an error.
PartialTableFacts SampleFacts() {
    PartialTableFacts facts;
    facts.rules = {{u"case", u"no"}, {u"ignore", u" the and "}};
    facts.corpus = true;
    facts.totalOccurrences = 1234567890123;
    facts.filesCounted = 3;
    facts.filesSkipped = 2;
    facts.lettersNotCounted = {{u"czech.txt", 2}, {u"\u0159\u00E1dek.txt", 1234567}};
    return facts;
}

TEST(PartialTable, AWordTableAndItsFilesComeBackWhole) {
    WordTable table;
    // Words of one to four UTF-8 bytes a unit, a pair of surrogates, lone surrogates, a prefix
    // of another word and a word longer than 127 bytes; found out of order.
    const std::vector<std::u16string> words = {u"zebra",
                                               u"apple",
                                               u"applesauce",
                                               u"caf\u00E9",
                                               u"\u65E5\u672C\u8A9E",
                                               u"\U0001F600smile",
                                               std::u16string(u"lone\xD800"),
                                               std::u16string(u"\xDC00lone"),
                                               std::u16string(70, u'\u00E9')};
    FileFrequencies files(/*perFileCounts=*/true);
    files.AddFile(u"a.txt");
    files.AddFile(u"b/\u00E9t\u00E9.txt");
    files.AddFile(u"c.txt");
    // Each word is split evenly between file 0 and one other. zebra (i = 0) is found once each in
    // files 0 and 2, frequency 2; apple (i = 1) twice each in files 0 and 1, frequency 4.
    for (size_t i = 0; i < words.size(); ++i) {
        const auto count = static_cast<int64_t>(i) + 1;
        const uint32_t place = table.AddWordWithCount(words[i], 2 * count);
        files.Add(0, place, count);
        files.Add(i % 2 == 0 ? 2 : 1, place, count);
    }
    // The counts were added under the places AddWordWithCount returned. This arranges them by the
    // table's own order, the one CountsOf is asked in below.
    files.IndexBy(table);
    PartialTableFacts facts = SampleFacts();
    facts.fileCounts = true;
    facts.perFileCounts = true;
    facts.fileNames = files.FileNames();
    TempFolder folder;
    const std::string path = folder.File("words.part");
    ASSERT_FALSE(WritePartialTable(path, table, &files, facts));

    const ReadBack back = Read(path);
    ASSERT_FALSE(back.error) << Utf16ToUtf8(PartialTableErrorText(back.error));
    // Set only after writing: the number of words was left at its default for the writer, and the
    // file must hold the table's own number.
    facts.numberOfWords = static_cast<int64_t>(words.size());
    EXPECT_EQ(back.facts, facts);
    ASSERT_EQ(back.words.size(), words.size());
    // In ascending order of the units, each with its counts.
    for (int64_t i = 1; i <= table.lngNumWords; ++i) {
        const auto k = static_cast<size_t>(i - 1);
        SCOPED_TRACE(k);
        EXPECT_EQ(back.words[k], table[i].strWord);
        EXPECT_EQ(back.frequencies[k], table[i].lngFrequency);
        EXPECT_EQ(back.files[k], 2);
        const auto counts = files.CountsOf(i);
        EXPECT_EQ(back.perFile[k], (std::vector<FileFrequency>(counts.begin(), counts.end())));
    }
    // A word comes before a longer one that begins with it.
    EXPECT_EQ(back.words.front(), u"apple");
    EXPECT_EQ(back.words[1], u"applesauce");
}

TEST(PartialTable, TheNumberOfFilesAloneAndAnEmptyTableReadBack) {
    PartialTableFacts facts = SampleFacts();
    facts.fileCounts = true;
    facts.incomplete = true;
    WordTable table;
    table.AddWordWithCount(u"harbour", 3);
    table.AddWordWithCount(u"sea", 2);
    FileFrequencies files;
    // The names can be empty because counts per file are off. File numbers start at 0 and places
    // at 1: harbour gets 1 + 2 = 3 from files 0 and 1, and sea gets 2 from file 1, which matches
    // their frequencies.
    files.AddFile({});
    files.AddFile({});
    files.Add(0, 1, 1);
    files.Add(1, 1, 2);
    files.Add(1, 2, 2);
    files.IndexBy(table);
    TempFolder folder;
    ASSERT_FALSE(WritePartialTable(folder.File("p"), table, &files, facts));
    ReadBack back = Read(folder.File("p"));
    ASSERT_FALSE(back.error);
    EXPECT_TRUE(back.facts.incomplete);
    EXPECT_EQ(back.words, (std::vector<std::u16string>{u"harbour", u"sea"}));
    EXPECT_EQ(back.files, (std::vector<int64_t>{2, 1}));
    // Just the number of files was written, so there is no list per file to read back.
    EXPECT_TRUE(back.perFile[0].empty());

    WordTable empty;
    ASSERT_FALSE(WritePartialTable(folder.File("empty"), empty, nullptr, PartialTableFacts{}));
    back = Read(folder.File("empty"));
    ASSERT_FALSE(back.error);
    EXPECT_EQ(back.facts, PartialTableFacts{});
    EXPECT_TRUE(back.words.empty());
}

// The magic, the version, a header of one rule, no files, no letters and no words, and the two
// checks.
TEST(PartialTable, TheBytesOfASmallTableAreTheDocumentedOnes) {
    using namespace std::string_literals;
    PartialTableFacts facts;
    facts.rules = {{u"case", u"no"}};
    facts.totalOccurrences = 300;
    const std::string bytes = Bytes(facts, {u"abc", u"abd"});
    // The pieces are split where a hex escape would swallow the letters after it (c and a are hex
    // digits), and the s suffix keeps the zero bytes. 300 is stored as AC 02, seven bits at a time
    // with the lowest first: 0x2C is 44, and 2 * 128 adds 256. The last 02 is the number of words.
    const std::string header = "\x89ZQFPT\r\n"s + "\x02\0\0\0"s + "\x00\x01\x04"s + "case" +
                               "\x02no"s + "\xAC\x02"s + "\x00\x00\x00\x02"s;
    ASSERT_GE(bytes.size(), header.size() + 4);
    EXPECT_EQ(bytes.substr(0, header.size()), header);
    // abc once, abd twice: two shared units and the rest.
    const std::string records = "\x00\x03"s + "abc" + "\x01\x02\x01"s + "d" + "\x02"s;
    // The four bytes skipped are the check of the header. With the check at the end the file has
    // 28 + 4 + 10 + 4 = 46 bytes.
    EXPECT_EQ(bytes.substr(header.size() + 4, records.size()), records);
    EXPECT_EQ(bytes.size(), header.size() + 4 + records.size() + 4);
}

TEST(PartialTable, TheWriterRefusesWordsOutOfOrderAndCountsThatDisagree) {
    // A refused word shows when End returns false, so the result of the whole sequence is read
    // there. The sink accepts and drops the output, which leaves the writer's own checks as the
    // cause of a failure.
    const auto fails = [](const std::vector<std::u16string>& words, int64_t frequency = 1) {
        PartialTableWriter writer([](std::string_view) { return true; });
        PartialTableFacts facts;
        facts.numberOfWords = static_cast<int64_t>(words.size());
        writer.Begin(facts);
        for (const std::u16string& word : words) writer.Word(word, frequency);
        return !writer.End();
    };
    EXPECT_FALSE(fails({u"a", u"ab", u"b"}));
    EXPECT_TRUE(fails({u"b", u"a"}));
    // The order is strict: the shorter word must come first, and a word may not repeat.
    EXPECT_TRUE(fails({u"ab", u"a"}));
    EXPECT_TRUE(fails({u"a", u"a"}));
    EXPECT_TRUE(fails({u""}));
    EXPECT_TRUE(fails({u"a"}, 0));
    // Fewer words than the header says.
    PartialTableWriter writer([](std::string_view) { return true; });
    PartialTableFacts facts;
    facts.numberOfWords = 2;
    writer.Begin(facts);
    writer.Word(u"a", 1);
    EXPECT_FALSE(writer.End());
}

TEST(PartialTable, FilesThatAreNotPartialTablesOrOfAnotherVersionAreRefused) {
    TempFolder folder;
    const std::string good = Bytes(SampleFacts(), {u"sea"});
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string text;
    };
    std::string otherVersion = good;
    // Byte 8 is the first after the eight bytes of the magic, and the lowest byte of the version.
    otherVersion[8] = 3;
    // Bytes 6 and 7 are the CR LF inside the magic. A conversion of line ends leaves one LF there,
    // and the magic no longer matches.
    const std::string lineEnds = good.substr(0, 6) + "\n" + good.substr(8);
    // Without the whole magic a file is called no partial table, even when it is empty; with it, a
    // missing rest is a truncation. The last case keeps the magic and two of the four version
    // bytes.
    const std::vector<Case> cases = {
        {"empty", "", u"not a partial table (zqf-count --partial writes them)."},
        {"text", "The sea, the sea.\r\n",
         u"not a partial table (zqf-count --partial writes them)."},
        {"line ends converted", lineEnds,
         u"not a partial table (zqf-count --partial writes them)."},
        {"version 3", otherVersion,
         u"a partial table of format version 3, which this zqf-count does not read (it reads "
         u"versions 1 to 2)."},
        {"magic alone", good.substr(0, 10),
         u"the partial table is truncated (it ends before its last record and its check)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PartialTableErrorText(Read(folder.Write("p", c.bytes)).error), c.text);
    }
    const ReadBack missing = Read(folder.File("missing"));
    EXPECT_EQ(missing.error.problem, PartialTableProblem::Unreadable);
    EXPECT_EQ(PartialTableErrorText(missing.error),
              u"the partial table cannot be read: File not found (error #53).");
    EXPECT_EQ(Read(folder.Path()).error.problem, PartialTableProblem::Unreadable);
}

// Every cut of the file is found (the reader never takes a shorter file for a whole one), and
// so is every change of a byte and bytes after the end.
TEST(PartialTable, EveryCutAndEveryChangedByteIsFound) {
    PartialTableFacts facts = SampleFacts();
    facts.fileCounts = true;
    facts.perFileCounts = true;
    facts.fileNames = {u"a.txt", u"b.txt", u"c.txt"};
    const std::string good = Bytes(facts, {u"harbour", u"sea", u"seas", u"ships"},
                                   {{{0, 1}}, {{0, 2}, {2, 1}}, {{1, 1}}, {{1, 2}, {2, 2}}});
    // The whole file must read, or the refusals below would prove nothing. The unnamed TempFolder
    // lives until the end of this statement, so the file is still there while Read runs.
    ASSERT_FALSE(Read(TempFolder().Write("p", good)).error);
    TempFolder folder;
    const std::string path = folder.File("p");
    // Shorter cuts would lose part of the magic and be refused as no partial table.
    for (size_t cut = kPartialTableMagic.size(); cut < good.size(); ++cut) {
        SCOPED_TRACE(cut);
        const ReadBack back = Read(folder.Write("p", good.substr(0, cut)));
        EXPECT_TRUE(back.error.problem == PartialTableProblem::Truncated ||
                    back.error.problem == PartialTableProblem::Damaged)
            << Utf16ToUtf8(PartialTableErrorText(back.error));
    }
    EXPECT_EQ(Read(folder.Write("p", good.substr(0, good.size() - 1))).error.problem,
              PartialTableProblem::Truncated);
    // Starts past the magic and the version, since a change there gives a different answer from
    // the two accepted below.
    for (size_t at = kPartialTableMagic.size() + 4; at < good.size(); ++at) {
        // Flips the lowest bit, then the highest, which in the stored numbers says that another
        // byte follows, then all eight.
        for (const unsigned char flip : {0x01, 0x80, 0xFF}) {
            std::string changed = good;
            changed[at] = static_cast<char>(changed[at] ^ flip);
            const ReadBack back = Read(folder.Write("p", changed));
            // A changed length can send the reader past the end of the file, so Truncated is a
            // right answer too.
            EXPECT_TRUE(back.error.problem == PartialTableProblem::Damaged ||
                        back.error.problem == PartialTableProblem::Truncated)
                << "byte " << at << " ^ " << int{flip};
        }
    }
    const ReadBack longer = Read(folder.Write("p", good + "x"));
    EXPECT_EQ(PartialTableErrorText(longer.error),
              u"the partial table is damaged (bytes follow its end).");
    // harbous for harbour: a record that reads, in order, found by the check alone.
    std::string changed = good;
    // The first record shares nothing with an earlier word, so harbour stands whole in the file
    // and can be searched for. Offset 6 is its last letter, and r (0x72) becomes s (0x73).
    changed[good.find("harbour") + 6] ^= 0x01;
    EXPECT_EQ(PartialTableErrorText(Read(folder.Write("p", changed)).error),
              u"the partial table is damaged (its checksum does not match).");
}

// The fuzz target's seeds are written by fuzz/make-partial-seeds.py from the format's
// description alone: each reads, with the words and counts it was given.
TEST(PartialTable, TablesWrittenFromTheDescriptionByAnotherProgramRead) {
    const std::string seeds = std::string(ZQF_SOURCE_DIR) + "/fuzz/corpus/fuzz_partial_table/";
    ReadBack back = Read(seeds + "per-file.part");
    ASSERT_FALSE(back.error) << Utf16ToUtf8(PartialTableErrorText(back.error));
    EXPECT_EQ(back.facts.fileNames, (std::vector<std::u16string>{u"sea.txt", u"ships.txt"}));
    EXPECT_TRUE(back.facts.corpus);
    EXPECT_EQ(back.facts.filesSkipped, 1);
    EXPECT_EQ(back.facts.lettersNotCounted,
              (std::vector<PartialTableLetters>{{u"ships.txt", 1234}}));
    EXPECT_EQ(back.words, (std::vector<std::u16string>{u"harbour", u"sea", u"ships", u"the"}));
    EXPECT_EQ(back.perFile[3], (std::vector<FileFrequency>{{0, 3}, {1, 1}}));
    back = Read(seeds + "units.part");
    ASSERT_FALSE(back.error) << Utf16ToUtf8(PartialTableErrorText(back.error));
    EXPECT_EQ(back.words.size(), 8u);
    // In the order of their units: the pair of surrogates before the lone low one.
    EXPECT_EQ(back.words[6], u"\U0001F600smile");
    EXPECT_EQ(back.words[7], std::u16string(u"\xDC00lone"));
    for (const char* name : {"words.part", "document-frequency.part", "empty.part"}) {
        EXPECT_FALSE(Read(seeds + name).error) << name;
    }
    // The first version, without the letters field, still reads.
    back = Read(seeds + "version-1.part");
    ASSERT_FALSE(back.error) << Utf16ToUtf8(PartialTableErrorText(back.error));
    EXPECT_EQ(back.words, (std::vector<std::u16string>{u"sea"}));
    EXPECT_TRUE(back.facts.lettersNotCounted.empty());
    EXPECT_EQ(Read(seeds + "version-3.part").error.problem, PartialTableProblem::OtherVersion);
}

}  // namespace
}  // namespace zqf
