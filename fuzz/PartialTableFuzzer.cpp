// libFuzzer target for the partial-table reader and the merge: any bytes are either refused with
// a message or read whole; a table that reads is written back to the very same bytes (a table
// has one way of being written; one of an older version to the current version's form of the
// same table), and merges into a table of its words with its totals.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "listing/PartialTableFormat.h"
#include "listing/PartialTableMerge.h"
#include "listing/PartialTableReader.h"
#include "listing/PartialTableWriter.h"
#include "word_table/WordTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zqf;
    using namespace zqf::fuzz;

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string path = WorkFolder::Instance().Write("input.part", bytes);
    PartialTableReader reader;
    if (PartialTableError error = reader.Open(path)) {
        ZQF_FUZZ_CHECK(!PartialTableErrorText(error).empty());
        return 0;
    }
    const PartialTableFacts facts = reader.Facts();
    std::string written;
    PartialTableWriter writer([&written](std::string_view chunk) {
        written += chunk;
        return true;
    });
    writer.Begin(facts);
    int64_t words = 0;
    uint64_t occurrences = 0;  // unsigned: crafted counts may add up past 64 bits
    PartialTableRecord record;
    while (reader.Next(record)) {
        ZQF_FUZZ_CHECK(record.frequency >= 1 && !record.word.empty());
        ZQF_FUZZ_CHECK(!facts.fileCounts ||
                       (record.files >= 1 && record.files <= facts.filesCounted));
        ZQF_FUZZ_CHECK(!facts.perFileCounts ||
                       static_cast<int64_t>(record.perFile.size()) == record.files);
        writer.Word(record.word, record.frequency, record.files, record.perFile);
        ++words;
        if (static_cast<int64_t>(record.word.size()) <= WordTable().intMaxPermittedWordLength) {
            occurrences += static_cast<uint64_t>(record.frequency);
        }
    }
    if (PartialTableError error = reader.Error()) {
        ZQF_FUZZ_CHECK(!PartialTableErrorText(error).empty());
        return 0;
    }
    ZQF_FUZZ_CHECK(words == facts.numberOfWords);
    ZQF_FUZZ_CHECK(writer.End());
    uint32_t version = 0;
    for (int i = 3; i >= 0; --i) version = version << 8 | data[kPartialTableMagic.size() + i];
    if (version == kPartialTableVersion) {
        ZQF_FUZZ_CHECK(written == bytes);
    } else {
        // An older version is written as the current one, which reads back to the same table.
        PartialTableReader again;
        ZQF_FUZZ_CHECK(!again.Open(WorkFolder::Instance().Write("again.part", written)));
        ZQF_FUZZ_CHECK(again.Facts() == facts);
        int64_t read = 0;
        while (again.Next(record)) ++read;
        ZQF_FUZZ_CHECK(!again.Error() && read == words);
    }

    // Merged alone, the table holds every word a count can hold, with its count.
    WordTable table;
    PartialTableMerge merge(table, facts.fileCounts, facts.perFileCounts);
    ZQF_FUZZ_CHECK(merge.AddFile(path, u"input").empty());
    uint64_t counted = 0;
    for (int64_t i = 1; i <= table.lngNumWords; ++i) {
        counted += static_cast<uint64_t>(table.Entry(i).lngFrequency);
    }
    ZQF_FUZZ_CHECK(counted == occurrences);
    ZQF_FUZZ_CHECK(merge.Facts().filesCounted == facts.filesCounted);
    ZQF_FUZZ_CHECK(merge.Facts().totalOccurrences == facts.totalOccurrences);
    return 0;
}
