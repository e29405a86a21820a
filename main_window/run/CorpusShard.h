// One shard of a corpus's file list: the list cut at file boundaries into a number of runs of
// consecutive entries of about equal bytes, so that the counts of the shards, each on a machine
// of its own, add up to the count of the whole list. Every shard's count lists the same inputs,
// so the cut is the same everywhere, and each entry (a file to count or one left out with its
// notice) belongs to exactly one shard.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "main_window/run/CorpusFiles.h"

namespace zqf {

struct CorpusShardChoice {
    int64_t shard = 1;  // 1-based
    int64_t shards = 1;

    // "I/K" with 1 <= I <= K; nothing otherwise.
    static std::optional<CorpusShardChoice> Parse(std::string_view text);
};

// The entries of files in the chosen shard, in their order. An entry weighs its file's size (0
// for one left out, or whose size cannot be read); each goes to the shard in which the middle of
// its bytes falls, so that shards of many small files and of a few large ones come out about
// even. A list of no bytes is cut by the number of entries.
std::vector<CorpusFile> CorpusShard(const std::vector<CorpusFile>& files,
                                    const CorpusShardChoice& choice);

}  // namespace zqf
