// The file source of a count run, step by step: the checks and questions before the reading
// (the document's preparation, the text-file check, the encoding question) and the reading
// itself (a document's text first, then the reading loop, split across cores when that counts
// the same). The front ends call the steps in their order and do their own part between them:
// the window its output box, labels, controls and the large-input question; the command line
// its refusals, which name the files. Each step asks its questions and shows its notices
// through the message-box service; progress goes to the hooks, the words through the word path
// the scanner hands them to (filters, the display of words as found if any, the table), the
// stop request and the yielding to the scanner's run control.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "input/CountWordsInFile.h"
#include "input/DocumentReaders.h"
#include "input/InputFacts.h"
#include "recognition/WordScanner.h"
#include "services/SystemError.h"
#include "services/base/MessageBoxService.h"
#include "settings/SettingsFile.h"
#include "word_table/WordFilters.h"
#include "word_table/WordSequences.h"
#include "word_table/WordTable.h"

namespace zqf {

// Above this size, with no output file named, the window advises naming one.
inline constexpr int64_t kLargeInputBytes = 204800;
// The progress bar is drawn only for input files longer than this.
inline constexpr int64_t kProgressBarMinimumBytes = 10240;

inline constexpr std::u16string_view kNowProcessingInputFile = u"Now processing input file ...";
inline constexpr std::u16string_view kProcessingInputFile = u"Processing input file ...";
inline constexpr std::u16string_view kUnableToCreateTempFolder =
    u"Unable to create temporary folder.";
inline constexpr std::u16string_view kOutputSameAsInput =
    u"Output file cannot be the same as the input file.";
inline constexpr std::u16string_view kOutputCannotBeDocx = u"Output file cannot be a 'docx' file.";
inline constexpr std::u16string_view kEncodingQuestionTitle = u"UTF-8 or ANSI file?";
inline constexpr std::u16string_view kLargeInputTitle = u"Large input file";

// The large-input question (Yes, No and Cancel; Yes the default).
MessageBoxRequest LargeInputQuestion();
// The command line's notice when no temporary folder can be made ("TMPDIR: Unable to create
// temporary folder: reason."), with the reason when errnoValue gives one.
std::u16string TempFolderFailureText(int errnoValue);
// The output file is the input file: the same text (letter case significant) or, with
// anotherName, another name of the same existing file.
bool OutputIsInput(const std::string& outputPath, const InputFacts& input, bool anotherName);
// The output file's extension is "docx" in any letter case.
bool OutputIsDocx(const std::string& outputPath);
// The notice of a document that the reader refuses: the path, and on the next line why.
MessageBoxRequest DocumentRefusalNotice(const std::string& path, std::u16string_view refusal);
// The notice of a document whose text is over the largest size ("File too big").
MessageBoxRequest DocumentTooBigNotice(const std::string& path);

// What the window shows while a file is counted; every hook does nothing by default.
// DrawProgress (of both bases) draws the bar at a new position.
class FileCountHooks : public FileScanHooks, public DocumentReaderHooks {
  public:
    // The document reader is about to run: "Processing input file ..." and two new lines in the
    // output box, the empty progress bar, chkSuppressWords hidden.
    virtual void BeginDocumentReading() {}
    // It has run: chkSuppressWords shown again.
    virtual void EndDocumentReading() {}
    // Each word is shown as it is found (the word path has a display of words as found that is
    // not suppressed): the file is then read by one thread, in order.
    virtual bool ShowsWordsAsFound() const { return false; }
    // The document's text file is written: its size for lblXMLsize ("Text: " and the size).
    virtual void DocumentTextWritten(int64_t /*bytes*/) {}
    // A compressed file's text is read: its size (all of it, or up to where the reading ended)
    // for lblXMLsize.
    virtual void CompressedTextRead(int64_t /*bytes*/) {}
};

struct FileCountResult {
    // Words were gathered: the run goes on to sort and list them, also after a stop or an error
    // part way. False when a document's reading was stopped or failed: nothing is listed.
    bool gathered = false;
    FileScanResult scan;     // stopped, the reading error, the bytes counted
    SystemError tableError;  // the word table could not grow; the words before stay counted
    // The letters of the file (of a document's text) that the default rules cannot hold, and
    // so did not count as letters; also added to the scanner's lngLettersOutsideAnsi.
    int64_t lettersOutsideAnsi = 0;
};

// The procedure name the errors of the reading are reported under.
inline constexpr std::u16string_view kFileScanProcedure = u"DoItFromFile";

class FileCount {
  public:
    // The words go through scanner (whose run control carries the stop request and the
    // yielding) and the word path it hands them to, with filters, into table; the reader of the
    // input's kind holds a document's extraction.
    FileCount(WordScanner& scanner, WordFilters& filters, WordTable& table,
              DocumentReaders& readers, MessageBoxService& messages,
              FileCountHooks* hooks = nullptr);
    // A document's extraction is removed on every way out.
    ~FileCount();
    FileCount(const FileCount&) = delete;
    FileCount& operator=(const FileCount&) = delete;

    // While sequences of words are counted: their stage, behind the filters and in front of the
    // table. Each reading starts it anew (a file's first words follow no words), and a split
    // scan adds the sequences across its parts' seams through it.
    void SetSequences(WordSequences* sequences) { sequences_ = sequences; }

    // The facts of the input (extension, document kind, existence, kind, size), once for the run;
    // every later step reads them.
    InputFacts& Examine(const std::string& path, bool fromStandardInput = false);
    // A stream (standard input) instead: looked at through its first bytes, then read once by
    // the reading loop, without a copy.
    InputFacts& ExamineStream(PeekableSource& stream);
    InputFacts& Facts() { return facts_; }
    // Whether a file whose content is compressed is read as the text inside (the run's
    // setting), before the first step that classifies the input.
    void SetDecompression(bool decompress);

    // A document extracted or opened and checked by the reader of its kind, with the
    // preparation's own questions; the extraction is kept for the reading. Returns the
    // reader's result: the size of what it reads, or a negative code after its notice ("File
    // too big" for kDocxTooBig, the reason for kDocxUnreadable and kDocumentRefused), except
    // kDocxNoTempFolder, which the caller words (the window: kUnableToCreateTempFolder;
    // PrepareErrno() says why).
    int64_t PrepareDocument();
    int PrepareErrno() const { return prepareErrno_; }

    // CheckTextFile on the input's classification, with its notices; also the line-ending kind
    // of the reading. False when the file cannot be counted.
    bool CheckTextFile();

    // The encoding question, asked when settings.chkUTF8 and the look of the file disagree
    // (title kEncodingQuestionTitle; Yes, No and Cancel). Yes checks chkUTF8 and unchecks
    // chkOnly7bitASCII (the filter too), No unchecks chkUTF8. The reading decodes UTF-8
    // as chkUTF8 then says. False on Cancel.
    bool DecideEncoding(SavedSettings& settings);

    // The encoding a run settled for this input before, for the input read again: the reading
    // decodes UTF-8 as utf8 says, and DecideEncoding is not asked.
    void SetEncoding(bool utf8) { blnUtf8_ = utf8; }
    // The words go through the scanner to split instead of the table (a concordance), also in a
    // split reading. Null: to the table.
    void ReadInto(SplitWordSink* split) { split_ = split; }

    // Whether the progress bar is drawn (an input file longer than kProgressBarMinimumBytes; a
    // stream, whose length is not known, has none; for a compressed file the bar follows the
    // compressed bytes read).
    bool ShowsProgress() const {
        return facts_.kind != InputKind::Stream && facts_.size > kProgressBarMinimumBytes;
    }

    // The reading: the table emptied, the stop request cleared, a document's text read and
    // written to a text file, then the reading loop of the input or that file (all cores when
    // the split scan counts the same). A table that cannot grow ends the reading with the words
    // counted so far (tableError). With keepWords the table is not emptied: the input's words
    // are added to those of the inputs counted into it before (the files of a corpus). An input
    // file that changes while it is read (or a document while it is extracted) ends the reading
    // with FileChangedError, the words before kept.
    FileCountResult Scan(bool keepWords = false);

  private:
    bool ReadDocument(FileScanSettings& scan);
    // The reader of the input's kind; null for a text file.
    DocumentReader* Reader() { return readers_.For(facts_.documentKind); }

    WordScanner& scanner_;
    WordFilters& filters_;
    WordTable& table_;
    WordSequences* sequences_ = nullptr;
    DocumentReaders& readers_;
    MessageBoxService& messages_;
    FileCountHooks* hooks_;
    FileCountHooks noHooks_;
    InputFacts facts_;
    int64_t documentBytes_ = 0;  // the length of a document's text part
    int prepareErrno_ = 0;
    bool blnUtf8_ = false;
    SplitWordSink* split_ = nullptr;
};

}  // namespace zqf
