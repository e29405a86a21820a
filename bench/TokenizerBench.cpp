// Tokenizer throughput on plain English text: ten copies of the King James Bible with CR LF
// line ends, fed line by line the way the file scan prepares its lines, by the default rules
// and in the Unicode word mode.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "recognition/CharacterClasses.h"
#include "recognition/TextOperations.h"
#include "recognition/WordScanner.h"
#include "services/CodePage.h"

namespace zqf {
namespace {

class CountingSink : public WordSink {
  public:
    void GetWords2(std::u16string_view word) override {
        ++words;
        characters += word.size();
    }
    void AddWordToList(std::u16string_view word) override { GetWords2(word); }
    int64_t words = 0;
    int64_t characters = 0;
};

struct Corpus {
    std::string bytes;
    std::vector<std::string_view> lines;  // without their line ends
};

// The shared corpus folder; ZQF_BENCH_DIR overrides the one next to the source tree (a
// worktree elsewhere has none).
std::string ReadCorpusFile() {
    const char* folder = std::getenv("ZQF_BENCH_DIR");
    std::ifstream in(
        std::string(folder != nullptr ? folder : ZQF_SHARED_BENCH_DIR) + "/kjvbible.txt",
        std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::string bytes(static_cast<size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// A line ends at CR; the LF after it belongs to the line end.
const Corpus& BibleCorpus() {
    static const Corpus corpus = [] {
        const std::string lf = ReadCorpusFile();
        std::string crlf;
        crlf.reserve(lf.size() * 21 / 20);
        for (char c : lf) {
            if (c == '\n') crlf += '\r';
            crlf += c;
        }
        Corpus built;
        for (int copy = 0; copy < 10; ++copy) built.bytes += crlf;
        std::string_view all(built.bytes);
        size_t start = 0;
        while (start < all.size()) {
            size_t cr = all.find('\r', start);
            if (cr == std::string_view::npos) cr = all.size();
            built.lines.push_back(all.substr(start, cr - start));
            start = cr + 1;
            if (start < all.size() && all[start] == '\n') ++start;
        }
        return built;
    }();
    return corpus;
}

void ScanCorpus(benchmark::State& state, const RecognitionOptions& options) {
    const Corpus& corpus = BibleCorpus();
    if (corpus.bytes.empty()) {
        state.SkipWithError("kjvbible.txt not found");
        return;
    }
    CountingSink sink;
    RunControl run;
    WordScanner scanner(sink, run);
    std::u16string line;
    for (auto _ : state) {
        scanner.Prepare(options, ScanSource::File, u"txt");
        for (std::string_view bytes : corpus.lines) {
            line = DecodeAnsi(bytes);
            TrimControlCharsInPlace(line);
            if (line.empty()) continue;
            // The Unicode word mode folds each word itself.
            if (!options.chkCaseSignificant && !options.chkUnicodeWords) {
                LowerCaseWithAccentsInPlace(line);
            }
            scanner.ScanLine(std::move(line));
        }
    }
    benchmark::DoNotOptimize(sink.characters);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(corpus.bytes.size()));
    state.counters["words"] =
        static_cast<double>(sink.words) / static_cast<double>(state.iterations());
}

void BM_FileScanLines(benchmark::State& state) { ScanCorpus(state, {}); }

void BM_FileScanLinesAllOptions(benchmark::State& state) {
    ScanCorpus(state, RecognitionOptions{.chkAllowWordsWithHyphens = true,
                                         .chkAllowWordsWithApostrophes = true,
                                         .chkAllowWordsWithNumerals = true,
                                         .chkDropFinalS = true,
                                         .chkIgnoreNoVowel = true});
}

// The Unicode word mode on the same English text (ICU's word boundaries, folding per word).
void BM_FileScanLinesUnicode(benchmark::State& state) {
    ScanCorpus(state, RecognitionOptions{.chkUnicodeWords = true});
}

// The same with every word option on, as BM_FileScanLinesAllOptions.
void BM_FileScanLinesUnicodeAllOptions(benchmark::State& state) {
    ScanCorpus(state, RecognitionOptions{.chkAllowWordsWithHyphens = true,
                                         .chkAllowWordsWithApostrophes = true,
                                         .chkAllowWordsWithNumerals = true,
                                         .chkDropFinalS = true,
                                         .chkIgnoreNoVowel = true,
                                         .chkUnicodeWords = true});
}

// The tokenizer alone, over lines already decoded and lower-cased.
void BM_GetWordsFromLineOnly(benchmark::State& state) {
    const Corpus& corpus = BibleCorpus();
    if (corpus.bytes.empty()) {
        state.SkipWithError("kjvbible.txt not found");
        return;
    }
    std::vector<std::u16string> prepared;
    for (std::string_view bytes : corpus.lines) {
        std::u16string line = TrimControlChars(DecodeAnsi(bytes));
        if (line.empty()) continue;
        LowerCaseWithAccentsInPlace(line);
        prepared.push_back(line);
    }
    CountingSink sink;
    RunControl run;
    WordScanner scanner(sink, run);
    scanner.Prepare(ScanSource::File, u"txt");
    for (auto _ : state) {
        for (const std::u16string& line : prepared) scanner.ScanLine(line);
    }
    benchmark::DoNotOptimize(sink.characters);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(corpus.bytes.size()));
}

BENCHMARK(BM_FileScanLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileScanLinesAllOptions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileScanLinesUnicode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileScanLinesUnicodeAllOptions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetWordsFromLineOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zqf
