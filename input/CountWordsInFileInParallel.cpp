// The split reading loop. Only an open comment carries from one line to the next, so each part
// is first scanned as if no comment were open at its start; a part whose predecessor turns out
// to end inside a comment is scanned again from that state before it is added.
#include "input/CountWordsInFileInParallel.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "services/FileHandle.h"
#include "services/ProgressBar.h"

namespace zqf {
namespace {

constexpr auto kProgressInterval = std::chrono::milliseconds(20);

// The hardware threads, or fewer when the process may run on fewer CPUs (an affinity mask).
unsigned HardwareThreads() {
    unsigned threads = std::thread::hardware_concurrency();
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        const auto count = static_cast<unsigned>(CPU_COUNT(&allowed));
        if (count > 0 && (threads == 0 || count < threads)) threads = count;
    }
    return threads == 0 ? 1 : threads;
}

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
    Part(int64_t from, int64_t to, const WordScanner& settings, const WordTable& tableSettings)
        : begin(from), end(to), table(tableSettings.EmptyCopy()), scanner(settings, table, quiet) {}

    int64_t begin;
    int64_t end;
    WordTable table;
    RunControl quiet;     // a part's tokenizer never stops mid-line and never yields
    WordScanner scanner;  // counts into table, so the part never moves
    int startState = -1;  // the comment state the last scan started from
    int endState = -1;    // and the one it ended in
    // The line start up to which the last scan counted the part: end when it read the part to
    // its end, less when a stop request ended it (begin when the part was never scanned).
    int64_t scannedTo = begin;
    int64_t bytesCounted = 0;
    SystemError error;
    alignas(64) std::atomic<int64_t> progressBytes{0};  // read by the drawing thread

    bool Complete() const { return scannedTo >= end; }
};

// The reading loop of CountWordsInFile over the part's lines up to the line start limit, from
// the given comment state. A stop request of stopper ends the scan before the next line; only
// the calling thread yields to its run control (serving), as events are served on its thread.
void ScanPart(Part& part, int startState, int64_t limit, const FileScanSettings& settings,
              const RunControl* stopper, RunControl* serving) {
    part.table.Reset();
    part.scanner.lngTotalNumOccurrences = 0;
    part.scanner.intWithinComment = startState;
    part.startState = startState;
    part.scannedTo = part.begin;
    part.bytesCounted = 0;
    part.progressBytes.store(0, std::memory_order_relaxed);
    part.error = {};

    const int64_t lineEndBytes = settings.intLineEndingKind > 1 ? 1 : 2;
    const bool repair = settings.blnUtf8 && !settings.blnDocxText;
    const bool foldWhileDecoding = CanFoldWhileDecoding(settings, part.scanner);
    LineReader reader;
    part.error = reader.OpenRange(settings.path, part.begin, limit);
    if (!part.error) {
        std::string_view bytes;
        while (!reader.AtEnd()) {
            if (stopper != nullptr && stopper->StopRequested()) break;
            if (serving != nullptr) serving->Yield();
            if (!reader.ReadLine(bytes)) break;
            part.bytesCounted += static_cast<int64_t>(bytes.size()) + lineEndBytes;
            part.progressBytes.store(part.bytesCounted, std::memory_order_relaxed);
            ScanLineBytes(bytes, repair, foldWhileDecoding, part.scanner);
        }
        part.error = reader.Error();
        if (!part.error) part.scannedTo = reader.NextLineOffset();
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

// Runs the tasks on at most the given number of threads and waits for them all; the first
// exception is passed on.
void RunTogether(const std::vector<std::function<void()>>& tasks, unsigned threads) {
    std::atomic<size_t> next{0};
    std::mutex mutex;
    std::exception_ptr failure;
    auto work = [&] {
        for (size_t k = next++; k < tasks.size(); k = next++) {
            try {
                tasks[k]();
            } catch (...) {
                std::lock_guard<std::mutex> lock(mutex);
                if (!failure) failure = std::current_exception();
            }
        }
    };
    // The calling thread works too, and alone if no thread can be started.
    std::vector<std::thread> helpers;
    const size_t count = std::min<size_t>(std::max(threads, 1u), tasks.size());
    helpers.reserve(count);
    try {
        for (size_t i = 1; i < count; ++i) helpers.emplace_back(work);
    } catch (const std::system_error&) {
    }
    work();
    for (std::thread& thread : helpers) thread.join();
    if (failure) std::rethrow_exception(failure);
}

// Adds the tables of parts 1 to count - 1 into part 0's, in file order, as a tree: each round
// adds every other group into the group before it, so the rounds run on several threads and
// the order of discovery stays the file's.
void MergeInFileOrder(const std::vector<std::unique_ptr<Part>>& parts, size_t count,
                      unsigned threads) {
    for (size_t step = 1; step < count; step *= 2) {
        std::vector<std::function<void()>> merges;
        for (size_t first = 0; first + step < count; first += 2 * step) {
            merges.emplace_back([&parts, first, step] {
                parts[first]->table.AddWordsOf(parts[first + step]->table);
                parts[first + step]->table.Reset();
            });
        }
        RunTogether(merges, threads);
    }
}

}  // namespace

bool CanCountInParallel(const FileScanSettings& settings, const WordScanner& scanner,
                        const WordTable& table, int64_t minimumBytes) {
    if (settings.extension.find(u"htm") != std::u16string::npos) return false;
    if (scanner.run.StopRequested() || scanner.blnReadingWords) return false;
    // Words shown as they are found are shown in the order of the file, one by one.
    if ((table.hooks != nullptr && !table.options.chkSuppressWords) || table.blnReadingWords) {
        return false;
    }
    if (HardwareThreads() < 2) return false;
    struct stat info {};
    if (::stat(settings.path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    return static_cast<int64_t>(info.st_size) >= minimumBytes;
}

namespace {

// One round of the split scan: the lines from a line start on, cut into parts that the workers
// count while the calling thread serves events and draws the progress bar.
class SplitRound {
  public:
    SplitRound(const FileScanSettings& settings, WordScanner& scanner, WordTable& table,
               ProgressDrawing& progress, unsigned threads)
        : settings_(settings),
          scanner_(scanner),
          table_(table),
          progress_(progress),
          threads_(threads) {}

    struct Outcome {
        int endState = -1;
        // A stop request ended the round at this line start; -1 when it read to the end.
        int64_t stoppedAt = -1;
        SystemError error;
        int64_t bytesCounted = 0;
    };

    // Counts the lines from offset from (in comment state startState) into the table; bytes
    // counted before the round are where the progress bar starts.
    Outcome Run(const FileHandle& file, int64_t size, int64_t from, int startState,
                ParallelScanLayout layout, int64_t bytesBefore);

  private:
    void CountTogether();
    Outcome AddUpInFileOrder(int startState);

    const FileScanSettings& settings_;
    WordScanner& scanner_;
    WordTable& table_;
    ProgressDrawing& progress_;
    unsigned threads_;
    std::vector<std::unique_ptr<Part>> parts_;
    int64_t bytesBefore_ = 0;
};

SplitRound::Outcome SplitRound::Run(const FileHandle& file, int64_t size, int64_t from,
                                    int startState, ParallelScanLayout layout,
                                    int64_t bytesBefore) {
    bytesBefore_ = bytesBefore;
    const int64_t rest = size - from;
    const int64_t partBytes = layout.partBytes > 0
                                  ? layout.partBytes
                                  : std::max<int64_t>(1, (rest + threads_ - 1) / threads_);
    for (int64_t begin = from; begin < size || parts_.empty();) {
        const int64_t end =
            begin + partBytes >= size ? size : NextLineStart(file, begin + partBytes - 1, size);
        parts_.push_back(std::make_unique<Part>(begin, end, scanner_, table_));
        begin = end;
    }
    threads_ = std::min<unsigned>(threads_, static_cast<unsigned>(parts_.size()));
    CountTogether();
    return AddUpInFileOrder(startState);
}

// Every part is scanned from "no comment open"; the workers take the parts in file order and
// stop taking them, and stop counting at the next line, once a stop is requested.
void SplitRound::CountTogether() {
    RunControl& run = scanner_.run;
    std::atomic<size_t> nextPart{0};
    std::mutex mutex;
    std::condition_variable finished;
    unsigned running = 0;
    std::exception_ptr failure;
    auto work = [&] {
        try {
            for (size_t k = nextPart++; k < parts_.size() && !run.StopRequested(); k = nextPart++) {
                Part& part = *parts_[k];
                ScanPart(part, -1, part.end, settings_, &run, nullptr);
            }
        } catch (...) {
            std::lock_guard<std::mutex> lock(mutex);
            if (!failure) failure = std::current_exception();
            nextPart = parts_.size();
        }
        std::lock_guard<std::mutex> lock(mutex);
        --running;
        finished.notify_all();
    };
    std::vector<std::thread> workers;
    workers.reserve(threads_);
    for (unsigned i = 0; i < threads_; ++i) {
        std::lock_guard<std::mutex> lock(mutex);
        ++running;
        try {
            workers.emplace_back(work);
        } catch (const std::system_error&) {
            --running;  // go on with the threads there are
            break;
        }
    }
    if (workers.empty()) {
        running = 1;
        work();
    }

    // The calling thread keeps the window alive: the Stop command, the timers and repainting
    // are served, and the bar drawn, at once and then every ~20 ms until the workers are done.
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (running > 0) {
            lock.unlock();
            if (progress_.Enabled()) {
                int64_t bytes = bytesBefore_;
                for (const auto& part : parts_) {
                    bytes += part->progressBytes.load(std::memory_order_relaxed);
                }
                progress_.Draw(bytes);
            }
            run.YieldNow();
            lock.lock();
            // A worker that ends wakes this thread early; the next events wait their turn.
            const auto next = std::chrono::steady_clock::now() + kProgressInterval;
            while (running > 0 && finished.wait_until(lock, next) != std::cv_status::timeout) {
            }
        }
    }
    for (std::thread& worker : workers) worker.join();
    if (failure) std::rethrow_exception(failure);
}

// In file order: a part that did not start from its predecessor's end state is scanned again
// from it (on this thread, serving events), which may change its own end state for the next
// part. The first part that a stop request cut short, or that failed to read, is the last one
// counted: the lines counted are those before one line start, as a serial scan stopped there
// would have counted them.
SplitRound::Outcome SplitRound::AddUpInFileOrder(int startState) {
    RunControl& run = scanner_.run;
    // Once the workers have stopped, the line where the scan ends is theirs to say; otherwise
    // a stop during a scan again ends it.
    const bool stoppedBefore = run.StopRequested();
    Outcome outcome;
    int state = startState;
    size_t counted = 0;
    while (counted < parts_.size()) {
        Part& part = *parts_[counted++];
        if (part.startState != state && part.scannedTo > part.begin) {
            ScanPart(part, state, part.scannedTo, settings_, stoppedBefore ? nullptr : &run, &run);
        }
        if (part.scannedTo == part.begin) part.endState = state;  // never scanned
        state = part.endState;
        scanner_.lngTotalNumOccurrences += part.scanner.lngTotalNumOccurrences;
        outcome.bytesCounted += part.bytesCounted;
        if (part.error) {
            outcome.error = part.error;
            break;
        }
        if (!part.Complete()) {
            outcome.stoppedAt = part.scannedTo;
            break;
        }
    }
    MergeInFileOrder(parts_, counted, threads_);
    // Words merged in are not shown one by one: the display of words as found is suppressed.
    WordDisplayHooks* shown = table_.hooks;
    table_.hooks = nullptr;
    table_.AddWordsOf(std::move(parts_[0]->table));
    table_.hooks = shown;
    if (shown != nullptr) shown->ShowNumberOfWordsLabel({});
    outcome.endState = state;
    return outcome;
}

}  // namespace

FileScanResult CountWordsInFileInParallel(const FileScanSettings& settings, WordScanner& scanner,
                                          WordTable& table, MessageBoxService& messages,
                                          FileScanHooks* hooks, ParallelScanLayout layout) {
    FileScanResult result;
    result.blnUtf8 = settings.blnUtf8;
    scanner.SetMarkupMode(settings.extension);
    scanner.intWithinComment = -1;

    FileHandle file(settings.path, O_RDONLY | O_CLOEXEC);
    const int64_t size = file.IsOpen() ? file.Length() : -1;
    if (size < 0) {
        result.error =
            SystemErrorFromErrno(file.IsOpen() ? errno : file.OpenErrno(), settings.path);
        return result;
    }
    const unsigned threads =
        std::max(layout.threads != 0 ? layout.threads : ThreadsFor(size, HardwareThreads()), 1u);
    ProgressDrawing progress(settings, hooks);

    // A stop that the user takes back lets the scan go on from the line where it stopped.
    int64_t from = 0;
    int state = -1;
    for (;;) {
        SplitRound round(settings, scanner, table, progress, threads);
        const SplitRound::Outcome outcome =
            round.Run(file, size, from, state, layout, result.bytesCounted);
        result.bytesCounted += outcome.bytesCounted;
        state = outcome.endState;
        if (outcome.error) {
            result.error = outcome.error;
            break;
        }
        if (outcome.stoppedAt < 0) break;
        if (AnswerStopRequest(table.lngNumWords, messages)) {
            result.stopped = true;
            result.stoppedAt = outcome.stoppedAt;
            break;
        }
        scanner.run.ClearStop();
        from = outcome.stoppedAt;
    }
    scanner.intWithinComment = state;
    progress.Draw(result.bytesCounted);
    return result;
}

}  // namespace zqf
