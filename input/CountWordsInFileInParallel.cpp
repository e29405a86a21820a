// The split reading loop. Only an open comment carries from one line to the next, so each part
// is first scanned as if no comment were open at its start; a part whose predecessor turns out
// to end inside a comment is scanned again from that state before it is added. The calling
// thread adds the parts' tables to the result in file order as they are done and frees each
// one, and the workers keep only a few parts ahead of it, so that a text of many distinct words
// is never held many times over.
#include "input/CountWordsInFileInParallel.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include "services/ProgressBar.h"
#include "word_table/ParallelWork.h"

namespace zqf {
namespace {

constexpr auto kProgressInterval = std::chrono::milliseconds(20);
// Parts per thread, and how many parts per thread may wait to be added up.
constexpr int64_t kPartsPerThread = 2;
constexpr unsigned kPartsAhead = 1;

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
    // A part whose table (or line buffer) cannot grow ends there, as at a reading error.
    try {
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
    } catch (const std::bad_alloc&) {
        part.error = MakeSystemError(kErrOutOfMemory);
    } catch (const std::length_error&) {
        part.error = MakeSystemError(kErrOutOfMemory);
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

}  // namespace

bool CanCountInParallel(const FileScanSettings& settings, const WordScanner& scanner,
                        const WordTable& table, int64_t minimumBytes) {
    if (settings.extension.find(u"htm") != std::u16string::npos) return false;
    if (scanner.yield != nullptr || scanner.blnStop || scanner.blnReadingWords) return false;
    if (table.hooks != nullptr || table.blnReadingWords) return false;
    if (UsableCpus() < 2) return false;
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
        layout.threads != 0 ? layout.threads : std::min(UsableCpus(), kMaxScanThreads);
    threads = std::max(threads, 1u);
    // A few parts per thread, so that the parts' tables are added up while later parts are
    // still being counted.
    const int64_t partBytes = layout.partBytes > 0
                                  ? layout.partBytes
                                  : std::max<int64_t>(1, (size + kPartsPerThread * threads - 1) /
                                                             (kPartsPerThread * threads));
    std::vector<std::unique_ptr<Part>> parts;
    try {
        for (int64_t begin = 0; begin < size || parts.empty();) {
            const int64_t end = begin + partBytes >= size
                                    ? size
                                    : NextLineStart(file.Get(), begin + partBytes - 1, size);
            parts.push_back(std::make_unique<Part>(begin, end, scanner, table));
            begin = end;
        }
    } catch (const std::bad_alloc&) {
        result.error = MakeSystemError(kErrOutOfMemory);
        return result;
    }
    threads = std::min<unsigned>(threads, static_cast<unsigned>(parts.size()));

    // Every part is scanned from "no comment open"; workers take the parts in file order, at
    // most kPartsAhead parts past the last one added up.
    std::mutex mutex;
    std::condition_variable changed;
    size_t nextPart = 0;
    size_t partsAdded = 0;
    bool stopTaking = false;
    std::vector<char> scanned;
    std::vector<std::thread> workers;
    try {
        scanned.assign(parts.size(), 0);
        workers.reserve(threads);
    } catch (const std::bad_alloc&) {
        result.error = MakeSystemError(kErrOutOfMemory);
        return result;
    }
    std::exception_ptr failure;
    const size_t partsAhead = static_cast<size_t>(kPartsAhead) * threads;
    auto work = [&] {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            changed.wait(lock, [&] {
                return stopTaking || nextPart >= parts.size() || nextPart < partsAdded + partsAhead;
            });
            if (stopTaking || nextPart >= parts.size()) return;
            const size_t k = nextPart++;
            lock.unlock();
            try {
                ScanPart(*parts[k], -1, settings);
            } catch (...) {
                lock.lock();
                if (!failure) failure = std::current_exception();
                stopTaking = true;
                scanned[k] = 1;
                changed.notify_all();
                return;
            }
            lock.lock();
            scanned[k] = 1;
            changed.notify_all();
        }
    };
    for (unsigned i = 0; i < threads; ++i) {
        try {
            workers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // go on with the threads there are
        } catch (const std::bad_alloc&) {
            break;
        }
    }
    const bool alone = workers.empty();

    // In file order: a part that did not start from its predecessor's end state is scanned
    // again from it, which may change its own end state for the next part. A part that failed
    // (to read, or to find memory for its words) is the last one counted.
    ProgressDrawing progress(settings, hooks);
    const auto bytesSoFar = [&] {
        int64_t bytes = 0;
        for (const auto& part : parts) bytes += part->progressBytes.load(std::memory_order_relaxed);
        return bytes;
    };
    int state = -1;
    for (size_t k = 0; k < parts.size(); ++k) {
        Part& part = *parts[k];
        if (alone) {
            ScanPart(part, state, settings);
        } else {
            std::unique_lock<std::mutex> lock(mutex);
            while (!scanned[k] && !failure) {
                changed.wait_for(lock, kProgressInterval);
                if (!progress.Enabled()) continue;
                lock.unlock();
                progress.Draw(bytesSoFar());
                lock.lock();
            }
            if (failure) break;
        }
        if (part.startState != state) ScanPart(part, state, settings);
        state = part.endState;
        scanner.lngTotalNumOccurrences += part.scanner.lngTotalNumOccurrences;
        result.bytesCounted += part.bytesCounted;
        try {
            table.AddWordsOf(std::move(part.table));
        } catch (const std::bad_alloc&) {
            result.error = MakeSystemError(kErrOutOfMemory);
        } catch (const std::length_error&) {
            result.error = MakeSystemError(kErrOutOfMemory);
        }
        part.table.Reset();
        if (!result.error) result.error = part.error;
        std::lock_guard<std::mutex> lock(mutex);
        partsAdded = k + 1;
        if (result.error) stopTaking = true;
        changed.notify_all();
        if (result.error) break;
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopTaking = true;
        changed.notify_all();
    }
    for (std::thread& worker : workers) worker.join();
    if (failure) std::rethrow_exception(failure);
    scanner.intWithinComment = state;
    progress.Draw(result.bytesCounted);
    return result;
}

}  // namespace zqf
