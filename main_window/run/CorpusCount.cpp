// The corpus count: runs of files counted by workers, added up in the order of the list by the
// ordered worker pool (services/RunInOrder.h), which leaves this file the counting of a run and
// its adding up. A worker's questions are answered at once (by the hooks) and kept with the file's
// other notices, which the calling thread shows when it adds the file's run, so that the notices
// come in the order of the files whatever thread counted them.
#include "main_window/run/CorpusCount.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>

#include "input/CountWordsInFileInParallel.h"
#include "input/InputFacts.h"
#include "input/TextFileClassification.h"
#include "main_window/run/CountRun.h"
#include "main_window/run/FileCount.h"
#include "services/CodePage.h"
#include "services/ErrorReport.h"
#include "services/NoticeText.h"
#include "services/PathText.h"
#include "services/RunInOrder.h"
#include "word_table/ParallelWork.h"

namespace zqf {
namespace {

constexpr auto kProgressInterval = std::chrono::milliseconds(20);
// Runs per thread, so that the last runs end close together; and the most files in one run, so
// that even a few threads add up runs while others are counted.
constexpr size_t kRunsPerThread = 4;
constexpr size_t kMostFilesPerRun = 256;
// How many runs per thread may be counted or wait to be added up beyond the last one added.
constexpr size_t kRunsAhead = 2;

// Answers as the hooks would and keeps every request, to be shown later.
class DeferredMessages : public MessageBoxService {
  public:
    explicit DeferredMessages(const CorpusCountHooks& hooks) : hooks_(hooks) {}

    MsgAnswer ShowMessage(const MessageBoxRequest& request) override {
        kept_.push_back(request);
        return hooks_.Answer(request);
    }
    std::optional<std::u16string> ShowInputBox(const InputBoxRequest& request) override {
        Note(request.prompt);
        return std::nullopt;
    }
    // A notice of the count's own.
    void Note(std::u16string text) {
        kept_.push_back({std::move(text), {}, MsgIcon::Information, MsgButtons::OK, {}});
    }
    std::vector<MessageBoxRequest> Take() { return std::exchange(kept_, {}); }

  private:
    const CorpusCountHooks& hooks_;
    std::vector<MessageBoxRequest> kept_;
};

// Why a file whose classification refuses it is left out.
std::u16string NotTextReason(const InputFacts& facts) {
    switch (facts.classification) {
        case kClassDecompressionFailed:
            return u"it cannot be counted: " + DecompressionFailureText(facts.content.failure) +
                   u".";
        case kClassCompressedDocument:
            return u"it " +
                   CompressedDocumentReason(facts.content.compression, facts.content.innerName);
        case kClassNotFound:
            return u"it does not exist.";
        case kClassZeroLength:
            return u"it is zero-length.";
        case kClassPermissionDenied:
            return u"it cannot be opened (permission denied).";
        case kClassOneToFourBytes:
            return u"it contains only from 1 to 4 bytes.";
        case kClassRtf:
            return u"it is an RTF file.";
        case kClassUnicodeNotUtf8:
            return u"it is a Unicode file but not UTF-8 encoded.";
        case kClassNotText:
            return u"it is not an ANSI or UTF-8 encoded text file; it appears to be a binary file.";
        default:
            return u"it cannot be opened.";
    }
}

bool IsCountableText(int code) {
    return code == kClassText || code == kClassUnixText || code == kClassMacText;
}

// Files large enough to be split across cores are read one at a time with every core, the other
// workers waiting between two readings: a split scan beside others would start a thread per CPU
// and hold a few parts' tables per thread, once for every worker.
class SplitGate {
  public:
    void Enter(bool split) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return !splitting_; });
        if (!split) {
            ++reading_;
            return;
        }
        splitting_ = true;
        changed_.wait(lock, [&] { return reading_ == 0; });
    }
    void Leave(bool split) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (split) {
            splitting_ = false;
        } else {
            --reading_;
        }
        changed_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int reading_ = 0;         // readings of files that are not split
    bool splitting_ = false;  // a split reading is waiting for them to end, or under way
};

class SplitGateEntry {
  public:
    SplitGateEntry(SplitGate& gate, bool split) : gate_(gate), split_(split) { gate_.Enter(split); }
    ~SplitGateEntry() { gate_.Leave(split_); }
    SplitGateEntry(const SplitGateEntry&) = delete;
    SplitGateEntry& operator=(const SplitGateEntry&) = delete;

  private:
    SplitGate& gate_;
    bool split_;
};

// What the count of one file leaves for the calling thread.
struct FileOutcome {
    bool counted = false;
    std::vector<MessageBoxRequest> notices;
    // Its lines end in CR alone: the notice about that is shown once in a count.
    bool macLineEnds = false;
    double share = 0;
    int64_t size = 0;
    bool readError = false;
    int64_t lettersOutsideAnsi = 0;  // letters the default rules cannot hold
    // With per-file counts: each word of the file, its place in the run's table and its count.
    std::vector<std::pair<uint32_t, int64_t>> places;
};

// Files [first, end) of the list, counted into one table.
struct CountedRun {
    size_t first = 0;
    size_t end = 0;
    std::vector<FileOutcome> outcomes;  // one per file reached
    WordTable table;
    // The run's words when they go to a split sink rather than a table.
    std::unique_ptr<SplitWordSink> part;
    int64_t occurrences = 0;
    SystemError tableError;  // the table could not grow: the run ended at its last file reached
};

// The progress the workers make, read by the calling thread.
struct SharedProgress {
    std::atomic<int64_t> filesDone{0};
    std::atomic<int64_t> bytesDone{0};
    std::atomic<size_t> current{0};
};

// One worker's scanner, tables and document reader, made with the settings of the count's.
class CorpusWorker {
  public:
    CorpusWorker(const WordScanner& scanner, const WordFilters& filters, const WordTable& table,
                 const DocumentReaders& readers, const CorpusCountOptions& options, bool fileCounts,
                 const CorpusCountHooks& hooks, SplitGate& gate)
        : options_(options),
          fileCounts_(fileCounts),
          gate_(gate),
          messages_(hooks),
          runTable_(table.EmptyCopy()),
          fileTable_(table.EmptyCopy()),
          part_(options.split != nullptr ? options.split->NewPart() : nullptr),
          // A split sink (a concordance) takes words, never sequences.
          sequences_(options.split == nullptr &&
                             options.settings.intWordSequenceLength >= kShortestWordSequence
                         ? std::make_unique<WordSequences>(options.settings.intWordSequenceLength,
                                                           WordsGoTo())
                         : nullptr),
          filters_(filters, sequences_ ? static_cast<WordSink&>(*sequences_) : WordsGoTo()),
          scanner_(scanner, filters_, quiet_),
          readers_(messages_, quiet_) {
        if (part_) part_->ReadBy(scanner_);
        readers_.CopySettingsFrom(readers);
    }

    void CountRun(const std::vector<CorpusFile>& files, CountedRun& run, SharedProgress& progress);

  private:
    FileOutcome CountFile(const CorpusFile& file, CountedRun& run);
    WordTable& Counting() { return fileCounts_ ? fileTable_ : runTable_; }
    WordSink& WordsGoTo() {
        if (part_) return *part_;
        return Counting();
    }

    const CorpusCountOptions& options_;
    bool fileCounts_;
    SplitGate& gate_;
    DeferredMessages messages_;
    RunControl quiet_;  // a worker never stops on its own and never serves events
    WordTable runTable_;
    WordTable fileTable_;                  // with file counts, each file is counted alone first
    std::unique_ptr<SplitWordSink> part_;  // the words of a run, for a split sink
    // The stage of word sequences in front of that table (or part), when they are counted: each
    // file's sequences start with its own first words.
    std::unique_ptr<WordSequences> sequences_;
    WordFilters filters_;  // in front of the table (or part) counted into, or of the stage
    WordScanner scanner_;
    DocumentReaders readers_;
};

void CorpusWorker::CountRun(const std::vector<CorpusFile>& files, CountedRun& run,
                            SharedProgress& progress) {
    scanner_.lngTotalNumOccurrences = 0;
    for (size_t k = run.first; k < run.end; ++k) {
        progress.current.store(k, std::memory_order_relaxed);
        if (part_) part_->BeginFile(k);
        run.outcomes.push_back(CountFile(files[k], run));
        progress.filesDone.fetch_add(1, std::memory_order_relaxed);
        if (run.outcomes.back().counted) {
            progress.bytesDone.fetch_add(run.outcomes.back().size, std::memory_order_relaxed);
        }
        if (run.tableError) break;
    }
    run.occurrences = scanner_.lngTotalNumOccurrences;
    run.table = runTable_.TakeWords();
    if (part_) {
        // The worker's sink reads on; the run takes its words.
        run.part = part_->NewPart();
        run.part->AddPart(*part_, 0);
    }
}

// The steps of a file's count, in the order the count of that file alone takes them, with a
// one-line notice for each reason to leave it out.
FileOutcome CorpusWorker::CountFile(const CorpusFile& file, CountedRun& run) {
    FileOutcome outcome;
    const auto done = [&] {
        outcome.notices = messages_.Take();
        return std::move(outcome);
    };
    const auto skip = [&](std::u16string_view reason) {
        messages_.Note(file.ShownName() + u": skipped: " + std::u16string(reason));
        return done();
    };
    if (!file.skipped.empty()) {
        messages_.Note(file.skipped);
        return done();
    }
    WordTable& counting = Counting();
    // A Yes to the encoding question unticks the 7-bit filter, for this file only.
    const WordFilterOptions filters = filters_.options;
    SavedSettings settings = options_.settings;
    FileCount count(scanner_, filters_, counting, readers_, messages_);
    count.SetSequences(sequences_.get());
    count.ReadInto(part_.get());
    InputFacts& input = file.stream != nullptr ? count.ExamineStream(*file.stream)
                                               : count.Examine(file.path, file.fromStandardInput);
    count.SetDecompression(settings.chkDecompress != 0);
    outcome.size = input.size;
    // The size the reading may be split by: the file's, or the document's text part's.
    int64_t readSize = input.size;
    if (!file.fromStandardInput) {
        if (std::u16string why = WhyNotARegularFile(input, u"it"); !why.empty()) return skip(why);
    }
    if (input.IsDocument()) {
        // A document is read as UTF-8.
        if (auto refusal =
                IncompatibleSettings(true, settings.chkOnly7bitASCII != 0, input.extension)) {
            messages_.ShowMessage(*refusal);
            return done();
        }
        const int64_t size = count.PrepareDocument();
        if (size == kDocxNoTempFolder) messages_.Note(TempFolderFailureText(count.PrepareErrno()));
        if (size < 0) return done();
        readSize = size;
    } else {
        if (!file.fromStandardInput && input.size == 0) return skip(u"it is zero-length.");
        const InputFacts& classified = ClassifyInput(input);
        if (!IsCountableText(classified.classification)) {
            return skip(NotTextReason(classified));
        }
        outcome.macLineEnds = classified.classification == kClassMacText;
        // A compressed file is read on one thread, beside the others.
        if (classified.IsCompressed()) readSize = 0;
        outcome.share = classified.share;
        if (!count.DecideEncoding(settings)) return skip(u"its encoding was not chosen.");
    }
    FileCountResult result;
    {
        SplitGateEntry entry(gate_, readSize >= kParallelScanMinimumBytes);
        result = count.Scan(/*keepWords=*/!fileCounts_);
    }
    filters_.options = filters;
    if (!result.gathered) return done();
    outcome.counted = true;
    outcome.lettersOutsideAnsi = result.lettersOutsideAnsi;
    if (result.tableError) run.tableError = result.tableError;
    if (result.scan.error) {
        messages_.Note(file.ShownName() + u": " +
                       (result.scan.change != FileChange::None
                            ? FileChangedNotice(result.scan.change)
                            : ReadErrorNotice(result.scan.error, result.scan.decompression)));
        outcome.readError = true;
    }
    if (fileCounts_) {
        if (SystemError error = TrapOutOfMemory([&] {
                outcome.places.reserve(static_cast<size_t>(fileTable_.lngNumWords));
                runTable_.AddWordsOf(fileTable_, [&](uint32_t place, int64_t counted) {
                    outcome.places.emplace_back(place, counted);
                });
            })) {
            run.tableError = error;
        }
        fileTable_.Reset();
    }
    return done();
}

// A file's column title when its name is met twice: its path from the root (standard input
// has none).
std::u16string LongName(const CorpusFile& file) {
    if (file.fromStandardInput || !file.name.empty()) return {};
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(file.path, error);
    return error ? std::u16string() : PathTitle(absolute.lexically_normal().string());
}

// The notice as one line that starts with the file's name, the path taken out of its text.
MessageBoxRequest NamingTheFile(MessageBoxRequest request, const CorpusFile& file) {
    const std::u16string name = file.ShownName();
    if (request.text.starts_with(name + u": ")) {
        request.text = OneLineNotice(request.text);
    } else {
        request.text = FileNotice(request.text, Utf8ToUtf16(file.path), name);
    }
    return request;
}

class CorpusCounter {
  public:
    CorpusCounter(const std::vector<CorpusFile>& files, const CorpusCountOptions& options,
                  WordScanner& scanner, const WordFilters& filters, WordTable& table,
                  MessageBoxService& messages, CorpusCountHooks& hooks)
        : files_(files),
          fileCounts_(options.split == nullptr && (options.fileCounts || options.perFileCounts)),
          split_(options.split),
          scanner_(scanner),
          filters_(filters),
          table_(table),
          messages_(messages),
          hooks_(hooks) {
        result_.files = FileFrequencies(options.perFileCounts);
    }

    CorpusCountResult Count(const CorpusCountOptions& options, const DocumentReaders& readers);

  private:
    void AddRun(CountedRun& run);
    void ShowProgress() {
        const size_t current = progress_.current.load(std::memory_order_relaxed);
        hooks_.Progress({progress_.filesDone.load(std::memory_order_relaxed),
                         static_cast<int64_t>(files_.size()),
                         progress_.bytesDone.load(std::memory_order_relaxed),
                         current < files_.size() ? files_[current].ShownName() : std::u16string()});
    }

    const std::vector<CorpusFile>& files_;
    bool fileCounts_;
    SplitWordSink* split_;
    WordScanner& scanner_;
    const WordFilters& filters_;
    WordTable& table_;
    MessageBoxService& messages_;
    CorpusCountHooks& hooks_;
    SharedProgress progress_;
    CorpusCountResult result_;
};

// The notices of the run's files in their order, then its words added to the table.
void CorpusCounter::AddRun(CountedRun& run) {
    std::vector<uint32_t> fileNumbers(run.outcomes.size(), 0);
    bool noticesShown = false;
    for (size_t i = 0; i < run.outcomes.size(); ++i) {
        const FileOutcome& outcome = run.outcomes[i];
        const CorpusFile& file = files_[run.first + i];
        if ((outcome.macLineEnds && !blnMacNoticeShown) || !outcome.notices.empty()) {
            if (!noticesShown) hooks_.BeforeNotices();
            noticesShown = true;
        }
        if (outcome.macLineEnds) {
            CheckTextFileClass(file.path, kClassMacText, outcome.share, outcome.size,
                               /*noLineEndNotices=*/false, messages_);
        }
        for (const MessageBoxRequest& notice : outcome.notices) {
            messages_.ShowMessage(NamingTheFile(notice, file));
        }
        if (outcome.counted) {
            ++result_.filesCounted;
            fileNumbers[i] = result_.files.PerFileCounts()
                                 ? result_.files.AddFile(file.Name(), LongName(file))
                                 : result_.files.AddFile({});
        } else {
            ++result_.filesSkipped;
            if (file.named) result_.namedFileLeftOut = true;
        }
        if (outcome.readError) result_.readErrors = true;
        if (outcome.lettersOutsideAnsi > 0) {
            result_.lettersNotCounted.push_back(
                {file.path, file.Name(), outcome.lettersOutsideAnsi});
        }
    }
    const SystemError error = TrapOutOfMemory([&] {
        if (split_ != nullptr) {
            split_->AddPart(*run.part, 0);
            return;
        }
        if (!fileCounts_) {
            table_.AddWordsOf(std::move(run.table));
            return;
        }
        // The place in the count's table of each place in the run's.
        std::vector<uint32_t> placeOf(static_cast<size_t>(run.table.lngNumWords) + 1, 0);
        size_t k = 0;
        table_.AddWordsOf(run.table, [&](uint32_t place, int64_t /*count*/) {
            if (++k < placeOf.size()) placeOf[k] = place;
        });
        for (size_t i = 0; i < run.outcomes.size(); ++i) {
            for (const auto& [place, count] : run.outcomes[i].places) {
                result_.files.Add(fileNumbers[i], place < placeOf.size() ? placeOf[place] : 0,
                                  count);
            }
        }
    });
    run.table.Reset();
    scanner_.lngTotalNumOccurrences += run.occurrences;
    if (error) {
        result_.tableError = error;
    } else if (run.tableError) {
        result_.tableError = run.tableError;
    }
}

CorpusCountResult CorpusCounter::Count(const CorpusCountOptions& options,
                                       const DocumentReaders& readers) {
    table_.Reset();
    const size_t n = files_.size();
    if (n == 0) return std::move(result_);
    unsigned threads = std::max(options.threads != 0 ? options.threads : UsableCpus(), 1u);
    const size_t perRun =
        options.filesPerRun != 0
            ? options.filesPerRun
            : std::clamp<size_t>((n + kRunsPerThread * threads - 1) / (kRunsPerThread * threads), 1,
                                 kMostFilesPerRun);
    const size_t runs = (n + perRun - 1) / perRun;
    threads = static_cast<unsigned>(std::min<size_t>(threads, runs));
    RunControl& run = scanner_.run;

    // The workers are made here, before any thread starts, as they copy the count's settings.
    SplitGate gate;
    std::vector<std::unique_ptr<CorpusWorker>> workers;
    for (unsigned i = 0; i < std::max(threads, 1u); ++i) {
        workers.push_back(std::make_unique<CorpusWorker>(scanner_, filters_, table_, readers,
                                                         options, fileCounts_, hooks_, gate));
    }
    std::vector<std::unique_ptr<CountedRun>> counted(runs);
    // Each run counted by a worker of its own (the first when the calling thread counts alone),
    // then added up in the order of the list, until the table cannot grow.
    const auto countRun = [&](size_t r, unsigned thread) {
        auto made = std::make_unique<CountedRun>();
        made->first = r * perRun;
        made->end = std::min(n, made->first + perRun);
        workers[thread == kCallingThread ? 0 : thread]->CountRun(files_, *made, progress_);
        counted[r] = std::move(made);
    };
    // A run no worker took before a stop request is not counted: the count ends before it.
    const auto addRun = [&](size_t r, bool taken) {
        if (!taken) return true;
        AddRun(*counted[r]);
        counted[r].reset();
        return static_cast<bool>(result_.tableError);
    };
    const InOrderPlan plan{runs, threads > 1 ? threads : 0, kRunsAhead * threads,
                           kProgressInterval};
    RunInOrder(plan, run, countRun, addRun, [this] { ShowProgress(); });
    result_.stopped = run.StopRequested();
    ShowProgress();
    return std::move(result_);
}

}  // namespace

std::u16string FileChangedNotice(FileChange change) {
    return u"the file changed while it was read: " + FileChangeText(change) +
           u"; the words read before the change was seen are counted.";
}

std::u16string ReadErrorNotice(const SystemError& error,
                               const DecompressionFailure& decompression) {
    return u"the file cannot be read to its end: " +
           (decompression ? DecompressionFailureText(decompression) : ReasonText(error)) +
           u"; the words read before the error are counted.";
}

CorpusCountResult CountCorpus(const std::vector<CorpusFile>& files,
                              const CorpusCountOptions& options, WordScanner& scanner,
                              const WordFilters& filters, WordTable& table,
                              const DocumentReaders& readers, MessageBoxService& messages,
                              CorpusCountHooks& hooks) {
    CorpusCounter counter(files, options, scanner, filters, table, messages, hooks);
    return counter.Count(options, readers);
}

}  // namespace zqf
