// The shards of a corpus's file list: every entry in exactly one shard, in the list's order, the
// shards about even in bytes, and the choice "I/K" read strictly.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "main_window/run/CorpusShard.h"
#include "support/TempFolder.h"

namespace zqf {
namespace {

// The entry is given no size, so the bytes are really written to disk. The names repeat from call
// to call in one folder, so a list must be cut into shards before the next one is made.
std::vector<CorpusFile> FilesOfSizes(const TempFolder& folder, const std::vector<size_t>& sizes) {
    std::vector<CorpusFile> files;
    for (size_t i = 0; i < sizes.size(); ++i) {
        const std::string name = "f" + std::to_string(i);
        files.push_back({folder.Write(name, std::string(sizes[i], 'x')), {}, false, {}});
    }
    return files;
}

std::vector<std::vector<std::string>> Shards(const std::vector<CorpusFile>& files, int64_t k) {
    std::vector<std::vector<std::string>> shards;
    for (int64_t i = 1; i <= k; ++i) {
        shards.emplace_back();
        for (const CorpusFile& file : CorpusShard(files, {i, k})) {
            shards.back().push_back(file.path.substr(file.path.rfind('/') + 1));
        }
    }
    return shards;
}

using Names = std::vector<std::vector<std::string>>;

TEST(CorpusShard, EachEntryGoesToTheShardOfTheMiddleOfItsBytes) {
    TempFolder folder;
    // The middles lie at 50, 150, 250 and 350 of 400 bytes: of four shards of 100 bytes each takes
    // one file, of two shards of 200 bytes each takes two.
    EXPECT_EQ(Shards(FilesOfSizes(folder, {100, 100, 100, 100}), 4),
              (Names{{"f0"}, {"f1"}, {"f2"}, {"f3"}}));
    EXPECT_EQ(Shards(FilesOfSizes(folder, {100, 100, 100, 100}), 2),
              (Names{{"f0", "f1"}, {"f2", "f3"}}));
    // One large file and four small ones; more shards than files leave some empty.
    EXPECT_EQ(Shards(FilesOfSizes(folder, {1000, 1, 1, 1, 1}), 2),
              (Names{{"f0"}, {"f1", "f2", "f3", "f4"}}));
    // Of the 20 bytes each shard covers 5. The middles, at 5 and 15, fall right on a boundary and
    // go to the shard that begins there: the second and the fourth.
    EXPECT_EQ(Shards(FilesOfSizes(folder, {10, 10}), 4), (Names{{}, {"f0"}, {}, {"f1"}}));
    // Entries left out weigh nothing; a list of no bytes is cut by its entries.
    std::vector<CorpusFile> files = FilesOfSizes(folder, {0, 0, 0, 0});
    // All sizes are zero, so the cut is by number, two and two; the entry left out still counts as
    // one and keeps its place.
    files[1].skipped = u"f1: skipped: a hidden file.";
    EXPECT_EQ(Shards(files, 2), (Names{{"f0", "f1"}, {"f2", "f3"}}));
    EXPECT_EQ(Shards({}, 3), (Names{{}, {}, {}}));
}

TEST(CorpusShard, TheShardsTogetherAreTheListInItsOrder) {
    TempFolder folder;
    // The fixed seed gives the same sizes on every run, so a failing round can be repeated.
    std::mt19937 random(30);
    for (int round = 0; round < 20; ++round) {
        std::vector<size_t> sizes(1 + random() % 40);
        // About a third of the files are empty, as entries without weight must not be lost or
        // doubled either.
        for (size_t& size : sizes) size = random() % 3 == 0 ? 0 : random() % 5000;
        const std::vector<CorpusFile> files = FilesOfSizes(folder, sizes);
        // 64 is more than the 40 files a round can have, so some shards stay empty.
        for (int64_t k : {1, 2, 3, 7, 64}) {
            std::vector<std::string> joined;
            for (const std::vector<std::string>& shard : Shards(files, k)) {
                joined.insert(joined.end(), shard.begin(), shard.end());
            }
            std::vector<std::string> all;
            for (size_t i = 0; i < files.size(); ++i) all.push_back("f" + std::to_string(i));
            EXPECT_EQ(joined, all) << "round " << round << ", " << k << " shards";
        }
    }
}

TEST(CorpusShard, TheChoiceIsAShardOfTheShards) {
    const auto parsed = CorpusShardChoice::Parse("3/12");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->shard, 3);
    EXPECT_EQ(parsed->shards, 12);
    EXPECT_TRUE(CorpusShardChoice::Parse("1/1").has_value());
    for (const char* bad : {"0/4", "5/4", "-1/4", "a/4", "1/", "/4", "1/4x", "14", "", "1/-4"}) {
        EXPECT_FALSE(CorpusShardChoice::Parse(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace zqf
