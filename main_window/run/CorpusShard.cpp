// The shards of a corpus's file list.
#include "main_window/run/CorpusShard.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>

namespace zqf {
namespace {

// Sizes times shards need more than 64 bits.
__extension__ typedef unsigned __int128 Wide;

}  // namespace

std::optional<CorpusShardChoice> CorpusShardChoice::Parse(std::string_view text) {
    const size_t slash = text.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    CorpusShardChoice choice;
    // from_chars stops at the first character that is no digit, so the test of ptr refuses "2x"
    // and the "2/3" left of "1/2/3". A number too large for 64 bits sets error.
    const auto number = [](std::string_view digits, int64_t& value) {
        const char* end = digits.data() + digits.size();
        auto [ptr, error] = std::from_chars(digits.data(), end, value);
        return !digits.empty() && error == std::errc() && ptr == end;
    };
    // 1 <= shard <= shards also rules out zero shards.
    if (!number(text.substr(0, slash), choice.shard) ||
        !number(text.substr(slash + 1), choice.shards) || choice.shard < 1 ||
        choice.shard > choice.shards) {
        return std::nullopt;
    }
    return choice;
}

std::vector<CorpusFile> CorpusShard(const std::vector<CorpusFile>& files,
                                    const CorpusShardChoice& choice) {
    // A first pass gathers the sizes, as placing an entry needs the total.
    std::vector<uint64_t> sizes(files.size(), 0);
    Wide total = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        struct stat info {};
        if (files[i].skipped.empty() && !files[i].fromStandardInput &&
            ::stat(files[i].path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            sizes[i] = static_cast<uint64_t>(info.st_size);
        }
        total += sizes[i];
    }
    const auto shards = static_cast<Wide>(choice.shards);
    std::vector<CorpusFile> shard;
    // Sizes 10, 10 and 20 in two shards: 2 * 10 / 80 and 2 * 30 / 80 give 0, 2 * 60 / 80 gives 1,
    // so the first two entries form shard 1. Doubling avoids halving odd sizes.
    Wide before = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        // The 0-based shard of the middle of the entry: shards * (before + size / 2) / total.
        const Wide at =
            total == 0 ? shards * i / files.size() : shards * (2 * before + sizes[i]) / (2 * total);
        before += sizes[i];
        // An entry of no bytes at the end of the list has its middle at the total, which gives
        // shards, one past the last; min puts it in the last shard.
        if (static_cast<int64_t>(std::min(at, shards - 1)) + 1 == choice.shard) {
            shard.push_back(files[i]);
        }
    }
    return shard;
}

}  // namespace zqf
