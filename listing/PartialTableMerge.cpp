// The merge of partial tables, one table at a time.
#include "listing/PartialTableMerge.h"

namespace zqf {
namespace {

constexpr size_t kBatchWords = 512;

// a += b, false when the sum would not fit.
bool AddTo(int64_t& a, int64_t b) { return !__builtin_add_overflow(a, b, &a); }

}  // namespace

PartialTableMerge::PartialTableMerge(WordTable& table, bool fileCounts, bool perFileCounts)
    : table_(table), files_(perFileCounts) {
    facts_.fileCounts = fileCounts || perFileCounts;
    facts_.perFileCounts = perFileCounts;
}

std::u16string PartialTableMerge::Refuse(std::u16string_view name, std::u16string_view text) const {
    return std::u16string(name) + u": " + std::u16string(text);
}

std::u16string PartialTableMerge::AddFile(const std::string& path, std::u16string_view name) {
    PartialTableReader reader;
    if (PartialTableError error = reader.Open(path)) {
        return Refuse(name, PartialTableErrorText(error));
    }
    return Add(reader, name);
}

std::u16string PartialTableMerge::Add(PartialTableReader& reader, std::u16string_view name) {
    if (reader.Error()) return Refuse(name, PartialTableErrorText(reader.Error()));
    const PartialTableFacts& facts = reader.Facts();
    if (tables_ == 0) {
        facts_.rules = facts.rules;
        firstName_ = name;
    } else if (facts.rules != facts_.rules) {
        // The first rule that differs, by name and value.
        std::u16string which;
        for (size_t i = 0; i < std::max(facts.rules.size(), facts_.rules.size()); ++i) {
            const PartialTableRule here = i < facts.rules.size() ? facts.rules[i] : PartialTableRule{};
            const PartialTableRule there =
                i < facts_.rules.size() ? facts_.rules[i] : PartialTableRule{};
            if (here == there) continue;
            which = here.name == there.name
                        ? here.name + u": " + here.value + u" against " + there.value
                        : (here.name.empty() ? there.name : here.name);
            break;
        }
        return Refuse(name, u"counted with other word rules than " + firstName_ + u" (" + which +
                                u"); only tables counted by the same rules add up.");
    }
    if (facts_.perFileCounts && !facts.perFileCounts) {
        return Refuse(name, u"it holds no counts per file (a partial table made with --per-file "
                            u"does).");
    }
    if (facts_.fileCounts && !facts.fileCounts) {
        return Refuse(name, u"it holds no numbers of files (a partial table made with "
                            u"--document-frequency or --per-file does).");
    }
    // The files of this table come after those of the tables before.
    const int64_t firstFile = facts_.filesCounted;
    if (!AddTo(facts_.totalOccurrences, facts.totalOccurrences) ||
        !AddTo(facts_.filesCounted, facts.filesCounted) ||
        !AddTo(facts_.filesSkipped, facts.filesSkipped) || facts_.filesCounted > 0xFFFFFFFFll) {
        return Refuse(name, u"the totals of the partial tables are too large to add up.");
    }
    if (facts_.fileCounts) {
        for (int64_t f = 0; f < facts.filesCounted; ++f) {
            files_.AddFile(facts_.perFileCounts ? facts.fileNames[static_cast<size_t>(f)]
                                                : std::u16string());
        }
    }
    if (facts_.perFileCounts) facts_.fileNames.insert(facts_.fileNames.end(),
                                                      facts.fileNames.begin(),
                                                      facts.fileNames.end());
    facts_.corpus = facts_.corpus || facts.corpus;
    facts_.incomplete = facts_.incomplete || facts.incomplete;
    if (facts.filesCounted + facts.filesSkipped > 0) ++tablesWithFiles_;
    if (tablesWithFiles_ > 1) facts_.corpus = true;
    ++tables_;

    // The words go to the table in batches, so that the table fetches the slots of the next
    // ones while it counts one.
    PartialTableRecord record;
    bool more = true;
    while (more) {
        batch_.texts.clear();
        batch_.ends.clear();
        batch_.counts.clear();
        batch_.files.clear();
        batch_.perFile.clear();
        batch_.perFileEnds.clear();
        while (batch_.ends.size() < kBatchWords && (more = reader.Next(record))) {
            batch_.texts.append(record.word);
            batch_.ends.push_back(batch_.texts.size());
            batch_.counts.push_back(record.frequency);
            batch_.files.push_back(record.files);
            batch_.perFile.insert(batch_.perFile.end(), record.perFile.begin(),
                                  record.perFile.end());
            batch_.perFileEnds.push_back(batch_.perFile.size());
        }
        const size_t n = batch_.ends.size();
        batch_.words.resize(n);
        batch_.places.resize(n);
        for (size_t k = 0, start = 0; k < n; start = batch_.ends[k++]) {
            batch_.words[k] = {std::u16string_view(batch_.texts).substr(start, batch_.ends[k] - start),
                               batch_.counts[k]};
        }
        table_.AddWordsWithCounts(batch_.words, batch_.places);
        for (size_t k = 0, start = 0; k < n; start = batch_.perFileEnds[k++]) {
            const uint32_t place = batch_.places[k];
            if (facts_.perFileCounts) {
                for (size_t c = start; c < batch_.perFileEnds[k]; ++c) {
                    const FileFrequency& count = batch_.perFile[c];
                    files_.Add(static_cast<uint32_t>(firstFile + count.file), place, count.count);
                }
            } else if (facts_.fileCounts) {
                files_.AddFilesContaining(place, batch_.files[k]);
            }
        }
    }
    facts_.numberOfWords = table_.lngNumWords;
    if (reader.Error()) return Refuse(name, PartialTableErrorText(reader.Error()));
    return {};
}

}  // namespace zqf
