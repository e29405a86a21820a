// The merge of partial tables: the tables of the parts of a text, added up in any grouping, give
// the table, the files and the totals of one count of the whole (only the order of the files
// follows the order of the tables); tables of other rules, without the files' columns asked for,
// or damaged, are refused with their message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listing/FileFrequencies.h"
#include "listing/PartialTableMerge.h"
#include "listing/PartialTableWriter.h"
#include "services/CodePage.h"
#include "support/TempFolder.h"
#include "word_table/WordTable.h"

namespace zqf {
namespace {

// Checks the merging of partial tables against a direct count of the same words. The parts are
// written to a temporary folder, merged in various orders and groupings, and the result is brought
// into one comparable form, Ordered, as is a count made in memory. A merge fills the caller's word
// table and keeps the files' counts itself; those are indexed by the table before they are read or
// written. Refusals come back as the text AddFile returns, and an empty text means the table was
// added.
struct Part {
    std::u16string name;
    std::vector<std::u16string> words;  // as found
};

// The parts share words, so a merge has to add counts and not just join lists. Their 7 + 7 + 0 + 6
// words make the 20 occurrences expected below, and the part without words still counts as one of
// the 4 files.
const std::vector<Part> kParts = {
    {u"sea.txt", {u"the", u"sea", u"the", u"sea", u"and", u"the", u"harbour"}},
    {u"ships.txt", {u"ships", u"in", u"the", u"harbour", u"ships", u"at", u"sea"}},
    {u"empty.txt", {}},
    {u"page.html", {u"the", u"harbour", u"lighthouse", u"caf\u00E9", u"cafe", u"The"}},
};

// The number of files counted is taken from the names, so an empty list gives 0; a caller that
// wants it otherwise sets filesCounted afterwards.
PartialTableFacts FactsOf(const std::vector<std::u16string>& names, int64_t occurrences) {
    PartialTableFacts facts;
    facts.rules = {{u"case", u"yes"}, {u"plurals", u"no"}};
    facts.fileCounts = true;
    facts.perFileCounts = true;
    facts.fileNames = names;
    facts.filesCounted = static_cast<int64_t>(names.size());
    facts.totalOccurrences = occurrences;
    return facts;
}

// The partial table of one part, as a count of that file alone writes it.
std::string WritePart(const TempFolder& folder, const Part& part) {
    WordTable table;
    for (const std::u16string& word : part.words) table.AddWordToList(word);
    FileFrequencies files = FileFrequencies::OfOneFile(table, part.name, true);
    const std::string path = folder.File(Utf16ToUtf8(part.name) + ".part");
    EXPECT_FALSE(WritePartialTable(path, table, &files,
                                   FactsOf({part.name}, static_cast<int64_t>(part.words.size()))));
    return path;
}

// Copies of a finished table and its files' counts, so that two counts can be compared after their
// own tables are gone. Element 0 of counts and files belongs to word 1 of the table.
struct Ordered {
    std::vector<WordEntry> entries;
    std::vector<std::vector<FileFrequency>> counts;
    std::vector<int64_t> files;
    std::vector<std::u16string> names;
};

// The table is put in its final order before IndexBy, which lets CountsOf and FilesContaining take
// word numbers, from 1 up, instead of the places the counts were added under.
Ordered Order(WordTable& table, FileFrequencies& files) {
    table.SortWordTable();
    table.MarkInfrequentWords();
    table.ComputeTotals();
    table.ComputeFrequencyOrder();
    files.IndexBy(table);
    Ordered ordered{table.Entries(), {}, {}, files.FileNames()};
    for (int64_t i = 1; i <= table.lngNumWords; ++i) {
        const auto counts = files.CountsOf(i);
        ordered.counts.emplace_back(counts.begin(), counts.end());
        ordered.files.push_back(files.FilesContaining(i));
    }
    return ordered;
}

// One count of the parts in the given order, as the corpus count adds its files' tables.
Ordered CountedWhole(const std::vector<size_t>& order) {
    WordTable table;
    FileFrequencies files(true);
    for (size_t p : order) {
        WordTable part;
        for (const std::u16string& word : kParts[p].words) part.AddWordToList(word);
        // File numbers follow the order of these calls, so with the order 3, 2, 1, 0 page.html is
        // file 0. The callback gets the word's place in the whole table, not in the part, and Add
        // needs that one.
        const uint32_t file = files.AddFile(kParts[p].name);
        table.AddWordsOf(part,
                         [&](uint32_t place, int64_t count) { files.Add(file, place, count); });
    }
    return Order(table, files);
}

// Merges in the order given and hands back the facts if asked. The merge holds the files' counts,
// so Order copies them out while it is still alive.
Ordered Merged(const std::vector<std::string>& paths, PartialTableFacts* facts = nullptr) {
    WordTable table;
    PartialTableMerge merge(table, true, true);
    for (const std::string& path : paths) {
        EXPECT_EQ(merge.AddFile(path, Utf8ToUtf16(path)), u"");
    }
    if (facts != nullptr) *facts = merge.Facts();
    return Order(table, merge.Files());
}

// The partial table of a merge (a partial of partials).
std::string MergeInto(const TempFolder& folder, const std::string& name,
                      const std::vector<std::string>& paths) {
    WordTable table;
    PartialTableMerge merge(table, true, true);
    for (const std::string& path : paths) EXPECT_EQ(merge.AddFile(path, u"part"), u"");
    // The counts were added under places in the growing table, so they are arranged by its words
    // before the writer goes through them.
    merge.Files().IndexBy(table);
    const std::string path = folder.File(name);
    EXPECT_FALSE(WritePartialTable(path, table, &merge.Files(), merge.Facts()));
    return path;
}

// Names are compared too, so a merge that numbers the files in another order fails even when the
// sums agree.
void ExpectSame(const Ordered& actual, const Ordered& expected) {
    EXPECT_EQ(actual.entries, expected.entries);
    EXPECT_EQ(actual.counts, expected.counts);
    EXPECT_EQ(actual.files, expected.files);
    EXPECT_EQ(actual.names, expected.names);
}

TEST(PartialTableMerge, ThePartsAddedUpInAnyOrderAreTheCountOfTheWholeInThatOrder) {
    TempFolder folder;
    std::vector<std::string> paths;
    for (const Part& part : kParts) paths.push_back(WritePart(folder, part));
    for (const std::vector<size_t>& order :
         std::vector<std::vector<size_t>>{{0, 1, 2, 3}, {3, 2, 1, 0}, {1, 3, 0, 2}}) {
        std::vector<std::string> inOrder;
        // Index p means the same part in paths and in kParts, so one list of numbers drives both
        // the merge and the direct count.
        for (size_t p : order) inOrder.push_back(paths[p]);
        PartialTableFacts facts;
        ExpectSame(Merged(inOrder, &facts), CountedWhole(order));
        EXPECT_EQ(facts.filesCounted, 4);
        EXPECT_EQ(facts.totalOccurrences, 20);
        // No part was marked as a corpus; merging several tables with files makes it one.
        EXPECT_TRUE(facts.corpus);
    }
}

TEST(PartialTableMerge, TheShapeOfTheTreeChangesNothing) {
    TempFolder folder;
    std::vector<std::string> p;
    for (const Part& part : kParts) p.push_back(WritePart(folder, part));
    // Both trees keep the parts in the order 0, 1, 2, 3 from left to right, which fixes the file
    // numbers. Just the grouping differs, so the bytes can be compared.
    const std::string left =
        MergeInto(folder, "left",
                  {MergeInto(folder, "ab", {p[0], p[1]}), MergeInto(folder, "cd", {p[2], p[3]})});
    const std::string right =
        MergeInto(folder, "right", {p[0], MergeInto(folder, "bcd", {p[1], p[2], p[3]})});
    const std::string flat = MergeInto(folder, "flat", p);
    // The same bytes, whatever the grouping, and the count of the whole.
    EXPECT_EQ(ReadWholeFile(left), ReadWholeFile(flat));
    EXPECT_EQ(ReadWholeFile(right), ReadWholeFile(flat));
    ExpectSame(Merged({left}), CountedWhole({0, 1, 2, 3}));
    ExpectSame(Merged({MergeInto(folder, "one", {p[0]})}), CountedWhole({0}));
}

// A count of one input is a corpus only when it was one; tables of several inputs with files
// make one.
TEST(PartialTableMerge, TheMergeIsACorpusWhenATableWasOneOrMoreThanOneHasFiles) {
    TempFolder folder;
    const std::string sea = WritePart(folder, kParts[0]);
    const std::string ships = WritePart(folder, kParts[1]);
    // Writes a table without words whose facts say 0 files counted; the calls vary just the
    // skipped files and the corpus flag.
    const auto write = [&](const std::string& name, int64_t skipped, bool corpus) {
        PartialTableFacts facts = FactsOf({}, 0);
        facts.filesSkipped = skipped;
        facts.corpus = corpus;
        FileFrequencies files(true);
        const std::string path = folder.File(name);
        EXPECT_FALSE(WritePartialTable(path, WordTable(), &files, facts));
        return path;
    };
    const std::string nothing = write("nothing", 0, false);
    const std::string skipped = write("skipped", 1, false);
    const std::string ofACorpus = write("corpus", 0, true);
    struct Case {
        std::vector<std::string> paths;
        bool corpus;
    };
    // The tables named nothing hold no file, counted or skipped, so beside them sea is still the
    // one table with files. A skipped file is enough to count as having files, and ofACorpus
    // passes its flag on although it has none.
    for (const Case& c : std::vector<Case>{{{sea}, false},
                                           {{nothing, sea, nothing}, false},
                                           {{sea, ships}, true},
                                           {{sea, skipped}, true},
                                           {{ofACorpus, sea}, true}}) {
        PartialTableFacts facts;
        Merged(c.paths, &facts);
        EXPECT_EQ(facts.corpus, c.corpus) << c.paths.size();
    }
}

TEST(PartialTableMerge, TablesOfOtherRulesWithoutTheColumnsAskedForOrDamagedAreRefused) {
    TempFolder folder;
    const std::string sea = WritePart(folder, kParts[0]);
    WordTable words;
    words.AddWordWithCount(u"sea", 2);
    // facts is a copy, so changes here do not reach the caller. The columns follow its flags:
    // names go in only with counts per file, and without numbers of files the writer gets no
    // FileFrequencies.
    const auto write = [&](const std::string& name, PartialTableFacts facts) {
        FileFrequencies files = FileFrequencies::OfOneFile(words, u"b.txt", true);
        facts.filesCounted = 1;
        if (facts.perFileCounts) facts.fileNames = {u"b.txt"};
        const std::string path = folder.File(name);
        EXPECT_FALSE(WritePartialTable(path, words, facts.fileCounts ? &files : nullptr, facts));
        return path;
    };
    PartialTableFacts otherRules = FactsOf({}, 2);
    otherRules.rules[0].value = u"no";
    const std::string other = write("other", otherRules);
    PartialTableFacts numbersOnly = FactsOf({}, 2);
    numbersOnly.perFileCounts = false;
    const std::string numbers = write("numbers", numbersOnly);
    PartialTableFacts noFiles = FactsOf({}, 2);
    noFiles.fileCounts = false;
    noFiles.perFileCounts = false;
    const std::string bare = write("bare", noFiles);
    std::string damaged = ReadWholeFile(sea);
    // The last byte belongs to the four-byte check that ends the file, so the records still read
    // and the comparison fails.
    damaged[damaged.size() - 1] ^= 0x20;
    folder.Write("damaged", damaged);

    struct Case {
        bool fileCounts;
        bool perFileCounts;
        std::string second;
        std::u16string refusal;
    };
    // The flags say which columns the merge asks for. The tables numbers and bare appear twice:
    // refused when a column they lack is asked for, added when it is not.
    const std::vector<Case> cases = {
        {false, false, other,
         u"second: counted with other word rules than first (case: no against yes); only tables "
         u"counted by the same rules add up."},
        {true, true, numbers,
         u"second: it holds no counts per file (a partial table made with --per-file does)."},
        {true, false, numbers, u""},
        {true, false, bare,
         u"second: it holds no numbers of files (a partial table made with --document-frequency "
         u"or --per-file does)."},
        {false, false, bare, u""},
        {false, false, folder.File("damaged"),
         u"second: the partial table is damaged (its checksum does not match)."},
        {false, false, folder.File("missing"),
         u"second: the partial table cannot be read: File not found (error #53)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.refusal));
        WordTable table;
        PartialTableMerge merge(table, c.fileCounts, c.perFileCounts);
        // sea has both kinds of column, so it is accepted under each pair of flags, and the second
        // table's rules are then held against its own. The second argument is the name used in the
        // messages.
        ASSERT_EQ(merge.AddFile(sea, u"first"), u"");
        EXPECT_EQ(merge.AddFile(c.second, u"second"), c.refusal);
    }
}

}  // namespace
}  // namespace zqf
