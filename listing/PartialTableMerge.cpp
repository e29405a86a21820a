// The merge of partial tables: a k-way pass over up to kTogether tables at a time, whose words
// come in ascending order, so that a word the tables share reaches the word table once.
#include "listing/PartialTableMerge.h"

#include <algorithm>
#include <memory>

namespace zqf {
namespace {

constexpr size_t kBatchWords = 512;
// Tables read side by side, each through a buffer of kTogetherBuffer bytes: few enough to stay
// well within the open files a process may have, and as many as a merge needs in one pass.
constexpr size_t kTogether = 32;
constexpr size_t kTogetherBuffer = size_t{1} << 18;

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
    return AddTables({{path, std::u16string(name), nullptr}});
}

std::u16string PartialTableMerge::AddTables(const std::vector<PartialTableInput>& tables,
                                            PartialTableReader* first) {
    for (size_t start = 0; start < tables.size(); start += kTogether) {
        const size_t end = std::min(tables.size(), start + kTogether);
        std::vector<std::unique_ptr<PartialTableReader>> readers;
        std::vector<PartialTableReader*> open;
        std::vector<std::u16string> names;
        for (size_t i = start; i < end; ++i) {
            names.push_back(tables[i].name);
            if (i == 0 && first != nullptr) {
                open.push_back(first);
                continue;
            }
            readers.push_back(std::make_unique<PartialTableReader>(
                tables.size() == 1 ? PartialTableReader::kBufferBytes : kTogetherBuffer));
            if (tables[i].stream != nullptr) {
                readers.back()->Open(*tables[i].stream);
            } else {
                readers.back()->Open(tables[i].path);
            }
            open.push_back(readers.back().get());
        }
        if (std::u16string refusal = AddTogether(open, names); !refusal.empty()) return refusal;
    }
    return {};
}

std::u16string PartialTableMerge::Add(PartialTableReader& reader, std::u16string_view name) {
    return AddTogether({&reader}, {std::u16string(name)});
}

std::u16string PartialTableMerge::AcceptFacts(const PartialTableReader& reader,
                                              std::u16string_view name) {
    if (reader.Error()) return Refuse(name, PartialTableErrorText(reader.Error()));
    const PartialTableFacts& facts = reader.Facts();
    if (tables_ == 0) {
        facts_.rules = facts.rules;
        firstName_ = name;
    } else if (facts.rules != facts_.rules) {
        // The first rule that differs, by name and value.
        std::u16string which;
        for (size_t i = 0; i < std::max(facts.rules.size(), facts_.rules.size()); ++i) {
            const PartialTableRule here =
                i < facts.rules.size() ? facts.rules[i] : PartialTableRule{};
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
        return Refuse(name,
                      u"it holds no counts per file (a partial table made with --per-file "
                      u"does).");
    }
    if (facts_.fileCounts && !facts.fileCounts) {
        return Refuse(name,
                      u"it holds no numbers of files (a partial table made with "
                      u"--document-frequency or --per-file does).");
    }
    if (!AddTo(facts_.totalOccurrences, facts.totalOccurrences) ||
        !AddTo(facts_.filesCounted, facts.filesCounted) ||
        !AddTo(facts_.filesSkipped, facts.filesSkipped) || facts_.filesCounted > 0xFFFFFFFFll) {
        return Refuse(name, u"the totals of the partial tables are too large to add up.");
    }
    // The table's files come after those of the tables before.
    if (facts_.fileCounts) {
        for (int64_t f = 0; f < facts.filesCounted; ++f) {
            files_.AddFile(facts_.perFileCounts ? facts.fileNames[static_cast<size_t>(f)]
                                                : std::u16string());
        }
    }
    if (facts_.perFileCounts) {
        facts_.fileNames.insert(facts_.fileNames.end(), facts.fileNames.begin(),
                                facts.fileNames.end());
    }
    facts_.lettersNotCounted.insert(facts_.lettersNotCounted.end(), facts.lettersNotCounted.begin(),
                                    facts.lettersNotCounted.end());
    facts_.corpus = facts_.corpus || facts.corpus;
    facts_.incomplete = facts_.incomplete || facts.incomplete;
    if (facts.filesCounted + facts.filesSkipped > 0) ++tablesWithFiles_;
    if (tablesWithFiles_ > 1) facts_.corpus = true;
    ++tables_;
    return {};
}

std::u16string PartialTableMerge::AddTogether(const std::vector<PartialTableReader*>& readers,
                                              const std::vector<std::u16string>& names) {
    // Each table's header first, in order; its files are numbered after the tables' before.
    struct Stream {
        PartialTableReader* reader;
        int64_t firstFile;
        PartialTableRecord record;
        bool done = false;
        // The word's first four units as one number, high unit first: most words differ in
        // them, and one comparison of numbers is cheaper than one of texts.
        uint64_t key = 0;

        void Next() {
            done = !reader->Next(record);
            key = 0;
            for (size_t i = 0; i < 4 && !done; ++i) {
                key = (key << 16) | (i < record.word.size() ? record.word[i] : 0u);
            }
        }
    };
    std::vector<Stream> streams;
    for (size_t i = 0; i < readers.size(); ++i) {
        const int64_t firstFile = facts_.filesCounted;
        if (std::u16string refusal = AcceptFacts(*readers[i], names[i]); !refusal.empty()) {
            return refusal;
        }
        streams.push_back({readers[i], firstFile, {}});
    }
    const size_t k = streams.size();
    if (k == 0) return {};
    const auto refusalOf = [&](size_t i) {
        return Refuse(names[i], PartialTableErrorText(streams[i].reader->Error()));
    };
    for (size_t i = 0; i < k; ++i) {
        streams[i].Next();
        if (streams[i].reader->Error()) return refusalOf(i);
    }
    // A tree of losers over the streams by their next word, the earlier table first among equal
    // words, so that a word's files come in the order of the files: loser[0] is the stream with
    // the least word, loser[1..k-1] the losers of the matches on the way to it.
    const auto before = [&streams](size_t a, size_t b) {
        const Stream& x = streams[a];
        const Stream& y = streams[b];
        if (x.done != y.done) return y.done;
        if (x.done) return a < b;
        if (x.key != y.key) return x.key < y.key;
        const int order = x.record.word.compare(y.record.word);
        return order != 0 ? order < 0 : a < b;
    };
    std::vector<size_t> loser(k);
    {
        std::vector<size_t> winner(2 * k);
        for (size_t i = 0; i < k; ++i) winner[k + i] = i;
        for (size_t n = k - 1; n >= 1; --n) {
            const size_t a = winner[2 * n];
            const size_t b = winner[2 * n + 1];
            winner[n] = before(a, b) ? a : b;
            loser[n] = before(a, b) ? b : a;
        }
        loser[0] = winner[1];
    }
    // The stream that won moved on: its new word plays the matches on its way up again.
    const auto replay = [&](size_t s) {
        size_t winning = s;
        for (size_t n = (k + s) / 2; n >= 1; n /= 2) {
            if (before(loser[n], winning)) std::swap(loser[n], winning);
        }
        loser[0] = winning;
    };

    // The words go to the table in batches, so that the table fetches the slots of the next
    // ones while it counts one.
    while (!streams[loser[0]].done) {
        batch_.Clear();
        while (!streams[loser[0]].done && batch_.ends.size() < kBatchWords) {
            const size_t start = batch_.texts.size();
            const uint64_t key = streams[loser[0]].key;
            batch_.texts.append(streams[loser[0]].record.word);
            const std::u16string_view word = std::u16string_view(batch_.texts).substr(start);
            int64_t frequency = 0;
            int64_t files = 0;
            // Every stream at this word, in the order of their tables.
            do {
                const size_t s = loser[0];
                const PartialTableRecord& record = streams[s].record;
                if (!AddTo(frequency, record.frequency) || !AddTo(files, record.files)) {
                    return Refuse(names[s],
                                  u"the totals of the partial tables are too large to "
                                  u"add up.");
                }
                for (const FileFrequency& count : record.perFile) {
                    batch_.perFile.push_back(
                        {static_cast<uint32_t>(streams[s].firstFile + count.file), count.count});
                }
                streams[s].Next();
                if (streams[s].reader->Error()) return refusalOf(s);
                replay(s);
            } while (!streams[loser[0]].done && streams[loser[0]].key == key &&
                     streams[loser[0]].record.word == word);
            batch_.ends.push_back(batch_.texts.size());
            batch_.counts.push_back(frequency);
            batch_.files.push_back(files);
            batch_.perFileEnds.push_back(batch_.perFile.size());
        }
        AddBatch();
    }
    facts_.numberOfWords = table_.lngNumWords;
    return {};
}

void PartialTableMerge::AddBatch() {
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
                files_.Add(batch_.perFile[c].file, place, batch_.perFile[c].count);
            }
        } else if (facts_.fileCounts) {
            files_.AddFilesContaining(place, batch_.files[k]);
        }
    }
}

void PartialTableMerge::Batch::Clear() {
    texts.clear();
    ends.clear();
    counts.clear();
    files.clear();
    perFile.clear();
    perFileEnds.clear();
}

}  // namespace zqf
