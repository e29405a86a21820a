// The file-scan reading loop over a large CR LF text: line reading, decoding, folding and the
// tokenizer into the word table. ZQF_SCAN_FILE names the file; by default ten copies of the
// shared bench text with CR LF line ends are made once under the build folder.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "input/CountWordsInFile.h"
#include "input/CountWordsInFileInParallel.h"
#include "services/FileSystem.h"
#include "support/ScriptedMessageBoxService.h"
#include "word_table/WordFilters.h"

namespace zqf {
namespace {

// Gives the path of the text to scan, or an empty string when none could be made. An empty
// ZQF_SCAN_FILE counts as unset. A path from the variable is returned without a check, so each
// benchmark tests FileExists before it measures.
std::string ScanFile() {
    if (const char* chosen = std::getenv("ZQF_SCAN_FILE"); chosen != nullptr && *chosen != '\0') {
        return chosen;
    }
    std::string made = std::string(ZQF_BINARY_DIR) + "/bench/scan-crlf.txt";
    // A file made by an earlier run is used as it stands; after a change to the source text it
    // must be deleted to be made again.
    if (FileExists(made)) return made;
    std::string text;
    if (std::FILE* in = std::fopen(ZQF_SHARED_BENCH_DIR "/kjvbible.txt", "rb"); in != nullptr) {
        char block[65536];
        size_t n;
        while ((n = std::fread(block, 1, sizeof block, in)) > 0) text.append(block, n);
        std::fclose(in);
    }
    std::string crlf;
    crlf.reserve(text.size() + text.size() / 20);
    for (char c : text) {
        // Dropping each CR first keeps line ends from doubling: "a\r\nb\n" becomes "a\r\nb\r\n".
        if (c == '\r') continue;
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    // Returning before the output is opened leaves no empty file behind, which the FileExists test
    // above would accept on the next run.
    if (text.empty()) return {};
    std::ofstream out(made, std::ios::binary);
    for (int i = 0; i < 10; ++i) out << crlf;
    return made;
}

void BM_CountWordsInFile(benchmark::State& state) {
    const std::string path = ScanFile();
    if (!FileExists(path)) {
        state.SkipWithError("no text to scan: set ZQF_SCAN_FILE");
        return;
    }
    const int64_t bytes = FileLength(path);
    // The word path of the command line: the filters (none set), then the table.
    WordTable table;
    WordFilters filters(table);
    RunControl run;
    WordScanner scanner(filters, run);
    scanner.SetExtraWordChars();
    ScriptedMessageBoxService boxes;
    FileScanSettings settings;
    settings.path = path;
    settings.extension = u"txt";
    settings.totalBytes = bytes;
    for (auto _ : state) {
        table.Reset();
        FileScanResult result = CountWordsInFile(settings, scanner, table, boxes);
        benchmark::DoNotOptimize(result.bytesCounted);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["distinct words"] = static_cast<double>(table.lngNumWords);
}
BENCHMARK(BM_CountWordsInFile)->Unit(benchmark::kMillisecond);

// The same scan split across the given number of threads (wall time); with serving, the calling
// thread serves events through the run control every ~20 ms meanwhile, as the window's does, each
// time spending about a millisecond as a repaint would.
void SplitScan(benchmark::State& state, bool serving) {
    const std::string path = ScanFile();
    if (!FileExists(path)) {
        state.SkipWithError("no text to scan: set ZQF_SCAN_FILE");
        return;
    }
    const int64_t bytes = FileLength(path);
    WordTable table;
    WordFilters filters(table);
    int64_t served = 0;
    RunControl run;
    if (serving) {
        run.SetServeEvents([&served] {
            ++served;
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1);
            while (std::chrono::steady_clock::now() < until) {
            }
        });
    }
    WordScanner scanner(filters, run);
    scanner.SetExtraWordChars();
    ScriptedMessageBoxService boxes;
    FileScanSettings settings;
    settings.path = path;
    settings.extension = u"txt";
    settings.totalBytes = bytes;
    ParallelScanLayout layout;
    layout.threads = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        table.Reset();
        FileScanResult result =
            CountWordsInFileInParallel(settings, scanner, filters, table, boxes, nullptr, layout);
        benchmark::DoNotOptimize(result.bytesCounted);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["distinct words"] = static_cast<double>(table.lngNumWords);
    state.counters["events served"] =
        static_cast<double>(served) / static_cast<double>(state.iterations());
}

void BM_CountWordsInFileInParallel(benchmark::State& state) { SplitScan(state, false); }
void BM_CountWordsInFileInParallelServingEvents(benchmark::State& state) { SplitScan(state, true); }
BENCHMARK(BM_CountWordsInFileInParallel)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(12)
    ->Arg(15)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_CountWordsInFileInParallelServingEvents)
    ->Arg(2)
    ->Arg(8)
    ->Arg(15)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace zqf
