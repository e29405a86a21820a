// The count of a corpus: many files into one table. Each file is read with the rules it would get
// alone (its extension picks the markup, its classification the encoding, a document goes through
// the document reader), by the file count's steps; the ordering, the threshold, the exclusions
// and the listing then run once over the table, as after one file. The files are counted on all
// cores: workers count runs of consecutive files of the list into tables of their own, and the
// calling thread adds each finished run's table to the table of the count in the order of the
// list and frees it, while the workers stay a few runs ahead; so the count holds a few runs'
// words besides its table, whatever the number of files. Files of 4 MB and more are split across
// all cores as in a count of one file, one at a time, the other workers waiting meanwhile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "input/DecompressingReader.h"
#include "input/DocumentReaders.h"
#include "listing/FileFrequencies.h"
#include "main_window/run/CorpusFiles.h"
#include "main_window/run/LettersNotCounted.h"
#include "recognition/SplitWordSink.h"
#include "recognition/WordScanner.h"
#include "services/FileIdentity.h"
#include "services/SystemError.h"
#include "services/base/MessageBoxService.h"
#include "settings/SettingsFile.h"
#include "word_table/WordFilters.h"
#include "word_table/WordTable.h"

namespace zqf {

struct CorpusCountOptions {
    // The record of the run: each file's encoding question is settled in a copy of it, as the
    // count of that file alone would settle it.
    SavedSettings settings;
    bool fileCounts = false;     // the number of files each word occurs in
    bool perFileCounts = false;  // and its count in each (implies fileCounts)
    unsigned threads = 0;        // 0: one for every CPU the process may use
    size_t filesPerRun = 0;      // 0: chosen by the number of files and threads
    // The words go to this sink instead of the table (a concordance of the files): each run of
    // files is read into a part of its own, told each file's place in the list, and the parts
    // are added up in the order of the list. Not owned.
    SplitWordSink* split = nullptr;
};

struct CorpusProgress {
    int64_t filesDone = 0;  // files whose count has ended (counted or not)
    int64_t files = 0;
    int64_t bytesDone = 0;  // the sizes of the files counted so far
    std::u16string currentFile;
};

class CorpusCountHooks {
  public:
    virtual ~CorpusCountHooks() = default;
    // The answer to a question of a file's steps, as the count's message service would answer
    // it. Called on the workers' threads, so it must be safe to call from several at once; the
    // question itself is shown later, with the file's other notices.
    virtual MsgAnswer Answer(const MessageBoxRequest& request) const = 0;
    // On the calling thread, at once, about every ~20 ms while files are being counted, and at
    // the end.
    virtual void Progress(const CorpusProgress& /*progress*/) {}
    // Notices are about to be shown (a progress line is cleared first).
    virtual void BeforeNotices() {}
};

struct CorpusCountResult {
    int64_t filesCounted = 0;
    int64_t filesSkipped = 0;
    // A file could not be read to its end (its notice was shown); its words before the error
    // are counted.
    bool readErrors = false;
    // A file named as an input itself (CorpusFile::named) was left out.
    bool namedFileLeftOut = false;
    // The table could not grow: the count ended there, keeping the words counted before.
    SystemError tableError;
    bool stopped = false;  // a stop request of the run control ended it early
    // The files counted, with the spread of the words over them when asked.
    FileFrequencies files;
    // The files whose letters the default rules could not all hold, in the order of the list.
    std::vector<LettersNotCounted> lettersNotCounted;
};

// The notice of a file that cannot be read to its end, after its name ("the file cannot be read
// to its end: REASON; the words read before the error are counted."); a compressed file's
// REASON is what ended its text.
std::u16string ReadErrorNotice(const SystemError& error,
                               const DecompressionFailure& decompression = {});
// The notice of a file that changed while it was read ("the file changed while it was read: it
// became shorter; the words read before the change was seen are counted.").
std::u16string FileChangedNotice(FileChange change);

// Counts the files of ListCorpusFiles into table (emptied first), with the options, word lists
// and run control of scanner, filters and table (StartCountRun done) and the document settings
// of readers: each worker counts through filters and a table of its own, made from them. messages
// shows every notice on the calling thread, in the order of the files, each naming its file: what
// the file's steps showed and asked (their answers from hooks.Answer), one line for each file left
// out ("NAME: skipped: REASON."). The occurrences of all files add up in
// scanner.lngTotalNumOccurrences. With fileCounts, result.files is indexed by table index once the
// caller has ordered the table and called result.files.IndexBy(table).
CorpusCountResult CountCorpus(const std::vector<CorpusFile>& files,
                              const CorpusCountOptions& options, WordScanner& scanner,
                              const WordFilters& filters, WordTable& table,
                              const DocumentReaders& readers, MessageBoxService& messages,
                              CorpusCountHooks& hooks);

}  // namespace zqf
