// The split reading loop. Only an open comment carries from one line to the next, so each part
// is first scanned as if no comment were open at its start; a part whose predecessor turns out
// to end inside a comment is scanned again from that state before it is added.
#include "input/CountWordsInFileInParallel.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Closes the descriptor on every way out.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }

  private:
    int fd_;
};

// The offset of the first line start after from: just past the first line end at or after from
// (CR, LF or CR LF: an LF right after a CR belongs to that line end), or size when the file has
// no line end from there on. A read error gives size as well, which leaves the rest of the file
// to one part whose reader meets the error itself.
int64_t NextLineStart(int fd, int64_t from, int64_t size) {
    std::array<char, 1 << 16> block;
    int64_t offset = from;
    while (offset < size) {
        const ssize_t got = ::pread(fd, block.data(), block.size(), static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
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
            } else if (::pread(fd, &next, 1, static_cast<off_t>(after)) != 1) {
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
        : begin(from), end(to), table(tableSettings.EmptyCopy()), scanner(settings, table) {}

    int64_t begin;
    int64_t end;
    WordTable table;
    WordScanner scanner;  // counts into table, so the part never moves
    int startState = -1;  // the comment state the last scan started from
    int endState = -1;    // and the one it ended in
    int64_t bytesCounted = 0;
    SystemError error;
    alignas(64) std::atomic<int64_t> progressBytes{0};  // read by the drawing thread
};

// The reading loop of CountWordsInFile over one part, from the given comment state.
void ScanPart(Part& part, int startState, const FileScanSettings& settings) {
    part.table.Reset();
    part.scanner.lngTotalNumOccurrences = 0;
    part.scanner.intWithinComment = startState;
    part.startState = startState;
    part.bytesCounted = 0;
    part.error = {};

    const int64_t lineEndBytes = settings.intLineEndingKind > 1 ? 1 : 2;
    const bool repair = IsUtf8Line(settings, part.scanner, settings.blnUtf8);
    const bool foldWhileDecoding = CanFoldWhileDecoding(settings, part.scanner);
    LineReader reader;
    part.error = reader.OpenRange(settings.path, part.begin, part.end);
    if (!part.error) {
        std::string_view bytes;
        while (!reader.AtEnd()) {
            if (!reader.ReadLine(bytes)) break;
            part.bytesCounted += static_cast<int64_t>(bytes.size()) + lineEndBytes;
            part.progressBytes.store(part.bytesCounted, std::memory_order_relaxed);
            ScanLineBytes(bytes, repair, foldWhileDecoding, part.scanner);
        }
        part.error = reader.Error();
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
        if (hooks_ == nullptr) return;
        const int64_t position = ProgressPosition(bytesCounted, totalBytes_);
        if (position == lastPosition_) return;
        lastPosition_ = position;
        hooks_->DrawProgress(position);
    }

  private:
    FileScanHooks* hooks_;
    int64_t totalBytes_;
    int64_t lastPosition_ = -1;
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
    if (scanner.yield != nullptr || scanner.blnStop || scanner.blnReadingWords) return false;
    if (table.hooks != nullptr || table.blnReadingWords) return false;
    if (HardwareThreads() < 2) return false;
    struct stat info {};
    if (::stat(settings.path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    return static_cast<int64_t>(info.st_size) >= minimumBytes;
}

FileScanResult CountWordsInFileInParallel(const FileScanSettings& settings, WordScanner& scanner,
                                          WordTable& table, FileScanHooks* hooks,
                                          ParallelScanLayout layout) {
    FileScanResult result;
    result.blnUtf8 = settings.blnUtf8;
    scanner.SetMarkupMode(settings.extension);
    scanner.intWithinComment = -1;

    FileDescriptor file(::open(settings.path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0) {
        result.error = SystemErrorFromErrno(errno, settings.path);
        return result;
    }
    const auto size = static_cast<int64_t>(info.st_size);

    unsigned threads =
        layout.threads != 0 ? layout.threads : std::min(HardwareThreads(), kMaxScanThreads);
    threads = std::max(threads, 1u);
    const int64_t partBytes = layout.partBytes > 0
                                  ? layout.partBytes
                                  : std::max<int64_t>(1, (size + threads - 1) / threads);
    std::vector<std::unique_ptr<Part>> parts;
    for (int64_t begin = 0; begin < size || parts.empty();) {
        const int64_t end = begin + partBytes >= size
                                ? size
                                : NextLineStart(file.Get(), begin + partBytes - 1, size);
        parts.push_back(std::make_unique<Part>(begin, end, scanner, table));
        begin = end;
    }
    threads = std::min<unsigned>(threads, static_cast<unsigned>(parts.size()));

    // Every part is scanned from "no comment open"; workers take the parts in file order.
    std::atomic<size_t> nextPart{0};
    std::mutex mutex;
    std::condition_variable finished;
    unsigned running = 0;
    std::exception_ptr failure;
    auto work = [&] {
        try {
            for (size_t k = nextPart++; k < parts.size(); k = nextPart++) {
                ScanPart(*parts[k], -1, settings);
            }
        } catch (...) {
            std::lock_guard<std::mutex> lock(mutex);
            if (!failure) failure = std::current_exception();
            nextPart = parts.size();
        }
        std::lock_guard<std::mutex> lock(mutex);
        --running;
        finished.notify_all();
    };
    std::vector<std::thread> workers;
    workers.reserve(threads);
    for (unsigned i = 0; i < threads; ++i) {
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

    ProgressDrawing progress(settings, hooks);
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (running > 0) {
            finished.wait_for(lock, kProgressInterval);
            if (!progress.Enabled()) continue;
            int64_t bytes = 0;
            for (const auto& part : parts) {
                bytes += part->progressBytes.load(std::memory_order_relaxed);
            }
            lock.unlock();
            progress.Draw(bytes);
            lock.lock();
        }
    }
    for (std::thread& worker : workers) worker.join();
    if (failure) std::rethrow_exception(failure);

    // In file order: a part that did not start from its predecessor's end state is scanned
    // again from it, which may change its own end state for the next part. A part that failed
    // to read is the last one counted.
    int state = -1;
    size_t counted = 0;
    while (counted < parts.size()) {
        Part& part = *parts[counted++];
        if (part.startState != state) ScanPart(part, state, settings);
        state = part.endState;
        scanner.lngTotalNumOccurrences += part.scanner.lngTotalNumOccurrences;
        result.bytesCounted += part.bytesCounted;
        if (part.error) {
            result.error = part.error;
            break;
        }
    }
    MergeInFileOrder(parts, counted, threads);
    table.AddWordsOf(std::move(parts[0]->table));
    scanner.intWithinComment = state;
    progress.Draw(result.bytesCounted);
    return result;
}

}  // namespace zqf
