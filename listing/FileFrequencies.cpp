// The words' counts per file, gathered by place and turned around to table order.
#include "listing/FileFrequencies.h"

#include "services/TextFunctions.h"

namespace zqf {

// Collects, for each word, how many files hold it and, on request, its count in each of them.
// AddFile hands out the file numbers that Add then takes, and both totals and pairs are kept by
// discovery place until IndexBy moves them to table order. FilesContaining and CountsOf read only
// what IndexBy has built, so they give 0 and an empty span before it.
uint32_t FileFrequencies::AddFile(std::u16string name, std::u16string longName) {
    if (perFileCounts_) {
        if (titles_.contains(name)) {
            if (!longName.empty() && !titles_.contains(longName)) {
                name = std::move(longName);
            } else {
                std::u16string numbered;
                for (int64_t n = 2;; ++n) {
                    numbered = name + u" (" + DecimalText(n) + u")";
                    if (!titles_.contains(numbered)) break;
                }
                name = std::move(numbered);
            }
        }
        titles_.insert(name);
        names_.push_back(std::move(name));
    }
    return static_cast<uint32_t>(files_++);
}

void FileFrequencies::Add(uint32_t file, uint32_t place, int64_t count) {
    if (place == 0 || count <= 0) return;
    GrowTo(place);
    ++filesByPlace_[place];
    if (perFileCounts_) pairs_.push_back({place, file, count});
}

void FileFrequencies::AddFilesContaining(uint32_t place, int64_t files) {
    // With per-file counts on, a bare total would have no pairs behind it, and FilesContaining
    // would disagree with CountsOf.
    if (place == 0 || files <= 0 || perFileCounts_) return;
    GrowTo(place);
    filesByPlace_[place] += static_cast<uint32_t>(files);
}

void FileFrequencies::GrowTo(uint32_t place) {
    // With 100 elements, place 100 grows the vector to max(101, 150) = 150.
    if (place < filesByPlace_.size()) return;
    // Places come roughly in ascending order, so growing by half keeps the copies few.
    filesByPlace_.resize(std::max<size_t>(place + 1, filesByPlace_.size() * 3 / 2), 0);
}

// Works once: the data by place is released on the way, so a second call would leave every count
// at 0.
void FileFrequencies::IndexBy(const WordTable& table) {
    const size_t n = static_cast<size_t>(std::max<int64_t>(table.lngNumWords, 0));
    // The table index of each place.
    std::vector<uint32_t> indexOf(std::max(filesByPlace_.size(), n + 1), 0);
    std::vector<uint32_t> files(n + 1, 0);
    for (size_t i = 1; i <= n; ++i) {
        const auto place = static_cast<size_t>(table.DiscoveryPlace(static_cast<int64_t>(i)));
        if (place == 0 || place >= indexOf.size()) continue;
        indexOf[place] = static_cast<uint32_t>(i);
        if (place < filesByPlace_.size()) files[i] = filesByPlace_[place];
    }
    std::vector<uint32_t>().swap(filesByPlace_);
    filesByIndex_ = std::move(files);
    if (!perFileCounts_) return;

    // A counting sort of the pairs by table index; within an index they stay in file order.
    std::vector<uint64_t> offsets(n + 2, 0);
    // Each pair is counted one slot beyond its index, so that the running sum turns slot i into
    // the start of index i. Two pairs for index 1 and one for index 2 give 0, 0, 2, 1, then 0, 0,
    // 2, 3.
    for (const Pair& pair : pairs_) {
        if (pair.place < indexOf.size() && indexOf[pair.place] != 0)
            ++offsets[indexOf[pair.place] + 1];
    }
    for (size_t i = 1; i < offsets.size(); ++i) offsets[i] += offsets[i - 1];
    std::vector<FileFrequency> counts(offsets.back());
    // A separate copy of the starts moves forward as pairs are placed, since offsets must stay
    // intact for CountsOf.
    std::vector<uint64_t> next(offsets.begin(), offsets.end() - 1);
    for (const Pair& pair : pairs_) {
        if (pair.place >= indexOf.size() || indexOf[pair.place] == 0) continue;
        counts[next[indexOf[pair.place]]++] = {pair.file, pair.count};
    }
    std::vector<Pair>().swap(pairs_);
    offsets_ = std::move(offsets);
    counts_ = std::move(counts);
}

int64_t FileFrequencies::FilesContaining(int64_t index) const {
    if (index < 1 || static_cast<size_t>(index) >= filesByIndex_.size()) return 0;
    return filesByIndex_[static_cast<size_t>(index)];
}

std::span<const FileFrequency> FileFrequencies::CountsOf(int64_t index) const {
    // The entry after index is read too, as the end of its range.
    if (index < 1 || static_cast<size_t>(index) + 1 >= offsets_.size()) return {};
    const auto i = static_cast<size_t>(index);
    return std::span<const FileFrequency>(counts_).subspan(offsets_[i],
                                                           offsets_[i + 1] - offsets_[i]);
}

FileFrequencies FileFrequencies::OfOneFile(const WordTable& table, std::u16string name,
                                           bool perFileCounts) {
    FileFrequencies frequencies(perFileCounts);
    const uint32_t file = frequencies.AddFile(std::move(name));
    for (int64_t i = 1; i <= table.lngNumWords; ++i) {
        frequencies.Add(file, static_cast<uint32_t>(table.DiscoveryPlace(i)),
                        table.Entry(i).lngFrequency);
    }
    frequencies.IndexBy(table);
    return frequencies;
}

}  // namespace zqf
