// The split reading loop. Only an open comment carries from one line to the next, so each part
// is first scanned as if no comment were open at its start; a part whose predecessor turns out
// to end inside a comment is scanned again from that state before it is added. The calling
// thread adds the parts' tables to the result in file order as they are done and frees each
// one, and the workers keep only a few parts ahead of it (the ordered worker pool of
// services/RunInOrder.h), so that a text of many distinct words
// is never held many times over. While it waits for a part, the calling thread serves events
// and draws the progress bar; a stop request ends each part at its next line.
#include "input/CountWordsInFileInParallel.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <memory>
#include <new>
#include <vector>

#include "services/ErrorReport.h"
#include "services/FileHandle.h"
#include "services/ProgressBar.h"
#include "services/RunInOrder.h"
#include "word_table/ParallelWork.h"

namespace zqf {
namespace {

// Parts per thread, and how many parts per thread may wait to be added up.
constexpr int64_t kPartsPerThread = 2;
constexpr unsigned kPartsAhead = 1;
// The parts of a scan that goes on without workers after their parts' tables took all the memory
// there was: small, so that the count's table and one part's are all that is held.
constexpr int64_t kPartBytesWithoutWorkers = int64_t{1} << 20;

// A thread for every kParallelScanMinimumBytes of the file, two at least, and no more than the
// CPUs: a small file gains nothing from threads that each count a few megabytes and then wait
// for the merge, a large one gains from every core.
unsigned ThreadsFor(int64_t size, unsigned cpus) {
    const int64_t wanted =
        std::max<int64_t>(2, (size + kParallelScanMinimumBytes - 1) / kParallelScanMinimumBytes);
    return static_cast<unsigned>(std::min<int64_t>(wanted, cpus));
}

// The offset of the first line start after from: just past the first line end at or after from
// (CR, LF or CR LF: an LF right after a CR belongs to that line end), or size when the file has
// no line end from there on. A read error gives size as well, which leaves the rest of the file
// to one part whose reader meets the error itself.
int64_t NextLineStart(const FileHandle& file, int64_t from, int64_t size) {
    std::array<char, 1 << 16> block;
    int64_t offset = from;
    while (offset < size) {
        const ssize_t got = file.ReadAt(block.data(), block.size(), offset);
        if (got <= 0) return size;
        for (ssize_t i = 0; i < got; ++i) {
            const char c = block[static_cast<size_t>(i)];
            if (c == '\n') return offset + i + 1;
            if (c != '\r') continue;
            const int64_t after = offset + i + 1;
            if (after >= size) return size;
            char next = 0;
            if (i + 1 < got) {
                next = block[static_cast<size_t>(i) + 1];
            } else if (file.ReadAt(&next, 1, after) != 1) {
                return size;
            }
            return next == '\n' ? after + 1 : after;
        }
        offset += got;
    }
    return size;
}

// One part of the file with everything its scan needs and leaves.
struct Part {
    Part(int64_t from, int64_t to, const WordScanner& settings, const WordFilters& filterSettings,
         const WordTable& tableSettings, SplitWordSink* split,
         const WordSequences* sequenceSettings)
        : begin(from),
          end(to),
          table(tableSettings.EmptyCopy()),
          sink(split != nullptr ? split->NewPart() : nullptr),
          sequences(sequenceSettings != nullptr
                        ? std::make_unique<WordSequences>(*sequenceSettings, WordsGoTo())
                        : nullptr),
          filters(filterSettings, sequences ? static_cast<WordSink&>(*sequences) : WordsGoTo()),
          scanner(settings, filters, quiet) {
        if (sink) sink->ReadBy(scanner);
    }

    // Where the words go at the end of the part's path: its split sink, or its table.
    WordSink& WordsGoTo() { return sink ? static_cast<WordSink&>(*sink) : table; }

    int64_t begin;
    int64_t end;
    WordTable table;
    // The part's own sink when the words go to a split sink rather than the table.
    std::unique_ptr<SplitWordSink> sink;
    // The stage of word sequences between the filters and the table (or sink), when they are
    // counted.
    std::unique_ptr<WordSequences> sequences;
    WordFilters filters;  // in front of table (or sink), so the part never moves
    RunControl quiet;     // a part's tokenizer never stops mid-line and never yields
    WordScanner scanner;  // counts through filters
    int startState = -1;  // the comment state the last scan started from
    int endState = -1;    // and the one it ended in
    // The line start up to which the last scan counted the part: end when it read the part to
    // its end, less when a stop request ended it (begin when the part was never scanned).
    int64_t scannedTo = begin;
    int64_t bytesCounted = 0;
    int64_t lines = 0;  // the lines the last scan read, numbered from the part's start
    SystemError error;
    FileChange change = FileChange::None;               // the error is the file's change
    bool outOfMemory = false;                           // the error is memory running out
    alignas(64) std::atomic<int64_t> progressBytes{0};  // read by the drawing thread

    bool Complete() const { return scannedTo >= end; }
};

// The reading loop of CountWordsInFile over the part's lines up to the line start limit, from
// the given comment state. A stop request of stopper ends the scan before the next line; only
// the calling thread yields to its run control (serving), as events are served on its thread.
void ScanPart(const FileHandle& file, Part& part, int startState, int64_t limit,
              const FileScanSettings& settings, const RunControl* stopper, RunControl* serving) {
    part.table.Reset();
    if (part.sink) part.sink->Clear();
    if (part.sequences) part.sequences->Reset();
    part.scanner.lngTotalNumOccurrences = 0;
    part.scanner.lngLettersOutsideAnsi = 0;
    part.scanner.intWithinComment = startState;
    part.startState = startState;
    part.scannedTo = part.begin;
    part.bytesCounted = 0;
    part.error = {};
    part.change = FileChange::None;
    part.outOfMemory = false;

    const int64_t lineEndBytes = settings.intLineEndingKind > 1 ? 1 : 2;
    const bool repair = IsUtf8Line(settings, part.scanner, settings.blnUtf8);
    const bool foldWhileDecoding = CanFoldWhileDecoding(settings, part.scanner);
    // A part whose table (or line buffer) cannot grow ends there, as at a reading error.
    const SystemError outOfMemory = TrapOutOfMemory([&] {
        // Every part reads the one descriptor of the count: the name is never opened again, so a
        // file replaced meanwhile is not read half in one version and half in the other.
        LineReader reader;
        part.error = reader.OpenRange(file, settings.path, part.begin, limit, settings.expected);
        if (part.error) return;
        std::string_view bytes;
        std::u16string line;
        while (!reader.AtEnd()) {
            if (stopper != nullptr && stopper->StopRequested()) break;
            if (serving != nullptr) serving->Yield();
            if (!reader.ReadLine(bytes)) break;
            part.bytesCounted += static_cast<int64_t>(bytes.size()) + lineEndBytes;
            // A part scanned again does not move the bar back.
            if (part.bytesCounted > part.progressBytes.load(std::memory_order_relaxed)) {
                part.progressBytes.store(part.bytesCounted, std::memory_order_relaxed);
            }
            part.scanner.lngLineNumber = reader.LinesRead();
            ScanLineBytes(bytes, repair, foldWhileDecoding, part.scanner, line);
        }
        part.lines = reader.LinesRead();
        part.error = reader.Error();
        part.change = reader.Change();
        if (!part.error) part.scannedTo = reader.NextLineOffset();
    });
    if (outOfMemory) {
        part.error = outOfMemory;
        part.outOfMemory = true;
    }
    part.endState = part.scanner.intWithinComment;
}

// Draws the bar at each new position, as the serial loop does, from the parts' byte counts.
class ProgressDrawing {
  public:
    ProgressDrawing(const FileScanSettings& settings, FileScanHooks* hooks)
        : hooks_(settings.showProgress && settings.totalBytes > 0 ? hooks : nullptr),
          totalBytes_(settings.totalBytes) {}

    bool Enabled() const { return hooks_ != nullptr; }

    void Draw(int64_t bytesCounted) {
        if (int64_t position = 0;
            hooks_ != nullptr && tracker_.MovedTo(bytesCounted, totalBytes_, position)) {
            hooks_->DrawProgress(position);
        }
    }

  private:
    FileScanHooks* hooks_;
    int64_t totalBytes_;
    ProgressTracker tracker_;
};

// What one round of the split scan leaves.
struct RoundOutcome {
    int endState = -1;
    // A stop request ended the round at this line start; -1 when it read to the end.
    int64_t stoppedAt = -1;
    SystemError error;
    FileChange change = FileChange::None;
    bool outOfMemory = false;
    int64_t bytesCounted = 0;
    // A part's own table could not grow while the workers held theirs: the round ended before
    // that part, which is counted again from this line start by the calling thread alone.
    int64_t againFrom = -1;
};

// One round of the split scan: the lines from the line start from on (in comment state
// startState), cut into parts that the workers count while this thread adds them up in file
// order, serving events and drawing the bar meanwhile. The first part that a stop request cut
// short, or that failed, is the last one added: the lines counted are those before one line
// start, as a serial scan stopped there would have counted them.
RoundOutcome ScanRound(const FileHandle& file, int64_t size, int64_t from, int startState,
                       const FileScanSettings& settings, WordScanner& scanner,
                       const WordFilters& filters, WordTable& table, WordSequences* sequences,
                       ProgressDrawing& progress, FileScanHooks* hooks, unsigned threads,
                       ParallelScanLayout layout, int64_t bytesBefore, int64_t& linesBefore) {
    RoundOutcome outcome;
    outcome.endState = startState;
    RunControl& run = scanner.run;
    const int64_t rest = size - from;
    // A few parts per thread, so that the parts' tables are added up while later parts are
    // still being counted. Without workers (threads 0) the calling thread counts small parts.
    const int64_t partBytes = layout.partBytes > 0 ? layout.partBytes
                              : threads == 0
                                  ? kPartBytesWithoutWorkers
                                  : std::max<int64_t>(1, (rest + kPartsPerThread * threads - 1) /
                                                             (kPartsPerThread * threads));
    std::vector<std::unique_ptr<Part>> parts;
    if (SystemError error = TrapOutOfMemory([&] {
            for (int64_t begin = from; begin < size || parts.empty();) {
                const int64_t end = begin + partBytes >= size
                                        ? size
                                        : NextLineStart(file, begin + partBytes - 1, size);
                parts.push_back(std::make_unique<Part>(begin, end, scanner, filters, table,
                                                       settings.split, sequences));
                if (threads > 0 && layout.workerPartWordLimit > 0) {
                    parts.back()->table.SetCapacityLimit(layout.workerPartWordLimit);
                }
                begin = end;
            }
        })) {
        outcome.error = error;
        outcome.outOfMemory = true;
        return outcome;
    }
    threads = std::min<unsigned>(threads, static_cast<unsigned>(parts.size()));

    // Every part is scanned from "no comment open" by a worker; the workers take the parts in
    // file order, at most kPartsAhead parts per thread past the last one added up, and none once
    // a stop is requested. The calling thread keeps the window alive while it waits: the Stop
    // command, the timers and repainting are served, and the bar drawn, at once and then every
    // ~20 ms.
    const auto bytesSoFar = [&] {
        int64_t bytes = bytesBefore;
        for (const auto& part : parts) bytes += part->progressBytes.load(std::memory_order_relaxed);
        return bytes;
    };
    int state = startState;
    const auto scanPart = [&](size_t k, unsigned thread) {
        Part& part = *parts[k];
        if (thread == kCallingThread) {
            ScanPart(file, part, state, part.end, settings, &run, &run);
        } else {
            ScanPart(file, part, -1, part.end, settings, &run, nullptr);
        }
    };
    // A part that no worker took before the stop request is added as a part scanned up to its
    // start: the lines counted end there.
    const auto addPart = [&](size_t k, bool /*taken*/) {
        Part& part = *parts[k];
        // Scanned again on this thread, serving events, to where the workers' scan ended.
        if (part.scannedTo > part.begin && part.startState != state) {
            ScanPart(file, part, state, part.scannedTo, settings, nullptr, &run);
        }
        // The tables of the parts under way took the memory this part's needed: the round ends
        // before it, and the rest is counted by this thread alone, one small part at a time,
        // so that only the count's own table has to fit.
        if (part.outOfMemory && threads > 0) {
            outcome.againFrom = part.begin;
            return true;
        }
        if (part.scannedTo == part.begin) part.endState = state;  // never scanned
        // The count's table takes the part's words whole or none of them, past the filters (the
        // part's own filters let them through); a split sink takes the part's places. Memory
        // that runs out (not the table's limit on its number of words) comes while the table
        // makes room for the part, before any of its words is added.
        bool memoryRanOut = false;
        const SystemError added = TrapOutOfMemory([&] {
            try {
                // The sequences across the seam with the part before come first, as a serial
                // scan finds them before the part's own.
                if (sequences != nullptr) sequences->AddSequencesAcross(*part.sequences);
                if (settings.split != nullptr) {
                    settings.split->AddPart(*part.sink, linesBefore);
                    return;
                }
                table.AddWordsOf(std::move(part.table));
            } catch (const std::bad_alloc&) {
                memoryRanOut = true;
                throw;
            }
        });
        if (added) {
            // The parts under way may hold the memory the table needs: without them, and one
            // small part at a time, the rest is counted again from here. Alone, the table
            // itself does not fit. A split sink may have taken part of the part, and the stage
            // of word sequences has taken the sequences across the seam: neither is added again.
            if (memoryRanOut && threads > 0 && settings.split == nullptr && sequences == nullptr) {
                outcome.againFrom = part.begin;
                return true;
            }
            outcome.error = added;
            outcome.outOfMemory = true;
        }
        state = part.endState;
        if (!outcome.error) {
            scanner.lngTotalNumOccurrences += part.scanner.lngTotalNumOccurrences;
            scanner.lngLettersOutsideAnsi += part.scanner.lngLettersOutsideAnsi;
            outcome.bytesCounted += part.bytesCounted;
        }
        part.table.Reset();
        linesBefore += part.lines;
        if (!outcome.error) {
            outcome.error = part.error;
            outcome.change = part.change;
            outcome.outOfMemory = part.outOfMemory;
        }
        if (!outcome.error && !part.Complete()) outcome.stoppedAt = part.scannedTo;
        return outcome.error || !part.Complete();
    };
    const InOrderPlan plan{parts.size(), threads,
                           static_cast<size_t>(kPartsAhead) * std::max(threads, 1u)};
    if (SystemError error = TrapOutOfMemory([&] {
            RunInOrder(plan, run, scanPart, addPart, [&] { progress.Draw(bytesSoFar()); });
        })) {
        // The list of parts in the pool, or a worker's own, could not grow.
        outcome.error = error;
        outcome.outOfMemory = true;
    }
    if (hooks != nullptr) hooks->WordsAdded();
    outcome.endState = state;
    return outcome;
}

}  // namespace

bool CanCountInParallel(const FileScanSettings& settings, const WordScanner& scanner,
                        int64_t minimumBytes) {
    if (settings.extension.find(u"htm") != std::u16string::npos) return false;
    // A stream is read once, from its start to its end.
    if (settings.source != nullptr) return false;
    // A compressed text cannot be cut into parts without decompressing it all first.
    if (settings.compression != CompressionFormat::None) return false;
    if (scanner.run.StopRequested() || scanner.blnReadingWords) return false;
    // Words shown as they are found are shown in the order of the file, one by one.
    if (settings.wordsShownAsFound) return false;
    if (UsableCpus() < 2) return false;
    struct stat info {};
    if (::stat(settings.path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    return static_cast<int64_t>(info.st_size) >= minimumBytes;
}

FileScanResult CountWordsInFileInParallel(const FileScanSettings& settings, WordScanner& scanner,
                                          const WordFilters& filters, WordTable& table,
                                          MessageBoxService& messages, FileScanHooks* hooks,
                                          ParallelScanLayout layout, WordSequences* sequences) {
    FileScanResult result;
    result.blnUtf8 = settings.blnUtf8;
    scanner.Prepare(ScanSource::File, settings.extension);

    FileHandle file(settings.path, O_RDONLY | O_CLOEXEC);
    int64_t size = file.IsOpen() ? file.Length() : -1;
    if (size < 0) {
        result.error =
            SystemErrorFromErrno(file.IsOpen() ? errno : file.OpenErrno(), settings.path);
        return result;
    }
    // The parts cover the file as the count found it; one that is not that file any more is not
    // read at all.
    if (settings.expected.known) {
        if (const FileChange change =
                ChangeOfOpenFile(settings.expected, file.Get(), settings.path);
            change != FileChange::None) {
            result.error = FileChangedError(change, settings.path);
            result.change = change;
            return result;
        }
        size = settings.expected.size;
    }
    unsigned threads =
        std::max(layout.threads != 0 ? layout.threads : ThreadsFor(size, UsableCpus()), 1u);
    ProgressDrawing progress(settings, hooks);

    // A stop that the user takes back lets the scan go on from the line where it stopped.
    int64_t from = 0;
    int state = -1;
    int64_t lines = 0;
    for (;;) {
        const RoundOutcome round =
            ScanRound(file, size, from, state, settings, scanner, filters, table, sequences,
                      progress, hooks, threads, layout, result.bytesCounted, lines);
        result.bytesCounted += round.bytesCounted;
        state = round.endState;
        if (round.againFrom >= 0) {
            from = round.againFrom;
            threads = 0;
            layout.partBytes = 0;
            layout.workerPartWordLimit = 0;
            continue;
        }
        if (round.error) {
            result.error = round.error;
            result.change = round.change;
            result.outOfMemory = round.outOfMemory;
            break;
        }
        if (round.stoppedAt < 0) break;
        if (AnswerStopRequest(table.lngNumWords, messages)) {
            result.stopped = true;
            result.stoppedAt = round.stoppedAt;
            break;
        }
        scanner.run.ClearStop();
        from = round.stoppedAt;
    }
    // Each part compared the file's size and time at its end; the name is compared once, here.
    if (!result.error && !result.stopped) {
        if (const FileChange change =
                ChangeOfOpenFile(settings.expected, file.Get(), settings.path);
            change != FileChange::None) {
            result.error = FileChangedError(change, settings.path);
            result.change = change;
        }
    }
    scanner.intWithinComment = state;
    progress.Draw(result.bytesCounted);
    return result;
}

}  // namespace zqf
