// The reading loop of a file count: each line of the input (or of the text made from a
// document) is trimmed, decoded from UTF-8 when asked, lower-cased unless case is significant
// and handed to the tokenizer, with the progress position and the stop check between lines.
#pragma once

#include <cstdint>
#include <string>

#include "input/ByteSource.h"
#include "input/LineReader.h"
#include "recognition/SplitWordSink.h"
#include "recognition/WordScanner.h"
#include "services/FileIdentity.h"
#include "services/SystemError.h"
#include "services/base/MessageBoxService.h"
#include "word_table/WordTable.h"

namespace zqf {

struct FileScanSettings {
    std::string path;  // the file to read: the input, or the text made from a document
    // What was known of the input file when the count began: a file that changes while it is
    // read ends the reading with FileChangedError (none for a file the program made).
    FileIdentity expected;
    // A stream to read instead of path (standard input, or a small file's bytes read whole
    // already), read once from where it stands; sourceLength what it holds, when known.
    ByteSource* source = nullptr;
    int64_t sourceLength = -1;
    std::u16string extension;   // the input file's extension, lower-cased (chooses the markup)
    bool blnUtf8 = false;       // decode each line from UTF-8
    bool blnDocxText = false;   // the file is the text made from a document: never repaired
                                // (decoded whole in the Unicode word mode)
    int intLineEndingKind = 1;  // bytes counted per line end: 1 for kinds above 1, else 2
    int64_t totalBytes = 0;     // what progress is measured against
    bool showProgress = false;  // the input file is longer than 10240 bytes
    // The file's content is compressed: its text is read as it is decompressed (within the
    // limits), and progress follows the file's own bytes read, not the text's.
    CompressionFormat compression = CompressionFormat::None;
    DecompressionLimits decompressionLimits;
    // The words go through the scanner to this sink, not to the table (a concordance): a split
    // reading gives each part a sink of its own and adds them up in order. Not owned.
    SplitWordSink* split = nullptr;
    // Each word is shown as it is found (a display of words as found in the word path): the
    // file is read by one thread, in order.
    bool wordsShownAsFound = false;
};

// Stop question threshold: with fewer distinct words a stop request ends the scan at once.
inline constexpr int64_t kStopQuestionWords = 2000;

class FileScanHooks {
  public:
    virtual ~FileScanHooks() = default;
    // The progress bar at a new position (UpdateProgressBar's drawing), repainted. Called when
    // the position changes, the first time whatever it is.
    virtual void DrawProgress(int64_t /*position*/) {}
    // Words reached the table without passing the word path's display (the parts of a split
    // scan, added whole): what the display shows of their number is brought up to date.
    virtual void WordsAdded() {}
};

struct FileScanResult {
    SystemError error;  // reading failed; the words found up to then stay counted
    // The error is the file's change while it was read (FileChangedError).
    FileChange change = FileChange::None;
    // The error is memory running out (the table or a line could not grow), not the file.
    bool outOfMemory = false;
    bool stopped = false;  // the user stopped the scan (the stop request is still set)
    // A stopped split scan: the line start it stopped at. The lines before it are counted, as a
    // serial scan of just those lines would count them, and none after it.
    int64_t stoppedAt = -1;
    bool blnUtf8 = false;  // the UTF-8 flag at the end: an HTML head may switch it on
    int64_t bytesCounted = 0;
    // A compressed file: what ended its text early (error is then DecompressionSystemError's).
    // The bytes of text read (the text's length when it was read to its end).
    DecompressionFailure decompression;
    int64_t textBytes = 0;
};

// Prepares scanner for the file (its markup by the extension, no comment open, the word
// characters of its options) and reads the file to its end or
// to a stop request of scanner.run. The words go through scanner into table (whose lngNumWords
// the stop check reads); the event loop is served once per line through scanner.run.
FileScanResult CountWordsInFile(const FileScanSettings& settings, WordScanner& scanner,
                                const WordTable& table, MessageBoxService& messages,
                                FileScanHooks* hooks = nullptr);

// A stop request seen after a line, with lngNumWords distinct words found: true when the scan
// ends there (fewer than kStopQuestionWords words, or Yes to the question whether to stop),
// false when the user lets it go on.
bool AnswerStopRequest(int64_t lngNumWords, MessageBoxService& messages);

// Whether a line of this scan is taken as UTF-8 (the repair of the default rules, the whole
// decoding of the Unicode word mode), blnUtf8 being the scan's UTF-8 flag at that line.
bool IsUtf8Line(const FileScanSettings& settings, const WordScanner& scanner, bool blnUtf8);

// Whether the lines of this scan may be lower-cased while they are decoded (no UTF-8 repair
// comes between, and the folding is one character for one).
bool CanFoldWhileDecoding(const FileScanSettings& settings, const WordScanner& scanner);

// One line of the reading loop, read as bytes: trimmed, decoded (folded at once when allowed and
// no repair is due), repaired, lower-cased and tokenized. In the Unicode word mode a line to
// repair is decoded whole from UTF-8 instead, and the words are folded as they are found.
// False for a line left empty by the trim, which the tokenizer never sees. line is the buffer
// the line is decoded into, kept from one line to the next so that a scan rarely allocates.
bool ScanLineBytes(std::string_view bytes, bool repair, bool foldWhileDecoding,
                   WordScanner& scanner, std::u16string& line);

}  // namespace zqf
