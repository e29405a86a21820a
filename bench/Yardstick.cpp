// The yardstick: a minimal word counter written only for speed (ASCII letters, lower-cased, a
// hash map, sorted by count). The real counter's speed is judged against it on the same file.
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zqf_yardstick FILE\n");
        return 2;
    }
    std::FILE* file = std::fopen(argv[1], "rb");
    if (file == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::unordered_map<std::string, long long> counts;
    counts.reserve(1 << 16);
    std::vector<char> buffer(1 << 20);
    std::string word;
    size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), file)) > 0) {
        for (size_t i = 0; i < got; ++i) {
            char c = buffer[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
            if (c >= 'a' && c <= 'z') {
                word.push_back(c);
            } else if (!word.empty()) {
                ++counts[word];
                word.clear();
            }
        }
    }
    if (!word.empty()) ++counts[word];
    std::fclose(file);
    std::vector<std::pair<std::string_view, long long>> sorted(counts.begin(), counts.end());
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    for (const auto& [w, n] : sorted)
        std::printf("%lld %.*s\n", n, static_cast<int>(w.size()), w.data());
    return 0;
}
