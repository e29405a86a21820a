// What a count run asks of the front end that runs it (the main window, the command line): the
// settings record of the run, an answer at each decision of the run, and the display of its work.
// The order of the steps is CountSession's; a front end holds only these answers, each called
// at its place in that order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "input/InputFacts.h"
#include "main_window/run/CorpusCount.h"
#include "main_window/run/CorpusFiles.h"
#include "main_window/run/CountOrdering.h"
#include "main_window/run/FileCount.h"
#include "main_window/run/LettersNotCounted.h"
#include "services/SystemError.h"
#include "services/base/MessageBoxService.h"
#include "settings/SettingsFile.h"

namespace zqf {

// Why a run ended before its reading (or, for a corpus, with nothing counted).
enum class CountRefusalReason {
    IncompatibleSettings,  // UTF-8 with 7-bit ASCII only (IncompatibleSettings' notice)
    InputNotNamed,         // the file source names no file ("Input file not specified.")
    OutputIsInput,         // the output file is the input file, by its name or another one
    InputFile,             // the front end's own check of the input refused it, and said why
    NoTempFolder,          // a document's extraction found no temporary folder (errnoValue: why)
    Document,              // the document's preparation refused it, with its own notice
    NotText,               // the text-file check refused the file, with its notices
    EncodingCancelled,     // Cancel to the encoding question
    LargeInputCancelled,   // Cancel to the large-input question
    OutputIsDocx,          // the output file's extension is "docx"
    Clipboard,             // the front end's clipboard text was refused, and it said why
    NotWords,              // the clipboard's text holds control characters
    NoFileCounted,         // no file of a corpus could be counted
    PartialTable,          // a partial table to add up was refused (notice: why, naming it)
    NotAWord,              // a concordance's word is no word under the run's rules
};

struct CountRefusal {
    explicit CountRefusal(CountRefusalReason why, MessageBoxRequest shown = {},
                          std::string file = {}, int errnoNumber = 0)
        : reason(why), notice(std::move(shown)), path(std::move(file)), errnoValue(errnoNumber) {}

    CountRefusalReason reason;
    // The notice as the window words it (title program text 34, the exclamation icon); empty
    // when the step that refused has shown its own notices already.
    MessageBoxRequest notice;
    std::string path;    // the file the notice is about (the output file for its refusals)
    int errnoValue = 0;  // NoTempFolder: why no folder could be made
};

// The front end's own check of the output file, before anything is counted.
struct OutputFileCheck {
    bool canBeWritten = true;
    // When it cannot: the error the run ends with, as a failure of the run that the front end
    // reports under "DoIt"; none when the front end has said why itself.
    SystemError error;
};

// The partial tables of counts of parts of a collection, added up, are a source too.
enum class CountSource { File, Clipboard, Corpus, PartialTables };

// What the word lists may be chosen by (the language guess of the common words).
struct CountInput {
    CountSource source = CountSource::File;
    InputFacts* file = nullptr;                      // the input file, examined
    const std::vector<CorpusFile>* files = nullptr;  // the files of a corpus, listed
};

struct ReadingStart {
    CountSource source = CountSource::File;
    const InputFacts* file = nullptr;
    bool showsProgress = false;  // the file is long enough for the progress bar
};

struct ReadingEnd {
    ReadingEnd(CountSource from, std::u16string_view procedureName)
        : source(from), procedure(procedureName) {}

    CountSource source;
    const InputFacts* file = nullptr;
    // Words were gathered and go on to be ordered and listed; false when a document's reading
    // was stopped or failed (nothing is listed).
    bool gathered = true;
    // The error that ended the reading early, the words before it kept: the word table's (it
    // could not grow) or a trapped one (tableError true), or the input's own (a reading error).
    SystemError error;
    bool tableError = false;
    // The input's own error is its change while it was read (FileChangedError).
    FileChange change = FileChange::None;
    // What ended a compressed file's text early (error is then its DecompressionSystemError):
    // a front end words it with the file's name.
    DecompressionFailure decompression;
    // A file's or a stream's bytes read before the reading ended (-1: not a file's reading).
    int64_t bytesRead = -1;
    std::u16string_view procedure;  // what the error is reported under
};

class CountFrontEnd {
  public:
    virtual ~CountFrontEnd() = default;

    // The settings record of the run, taken once at its start (with what was typed into the
    // boxes and not yet taken), for its input: a file is examined before.
    virtual SavedSettings RunSettings(const CountInput& input) = 0;
    // The word lists made ready for the options the scanner and table are now set to (the
    // words to ignore checked against them, the common words read); false ends the run, the
    // front end having said why.
    virtual bool PrepareWordLists(const CountInput& input) = 0;
    // The run state every count starts from is set: the front end's own part of it.
    virtual void BeginRun() {}
    virtual OutputFileCheck CheckOutputFile() = 0;
    // The checks before anything is counted are done: the elapsed time starts.
    virtual void StartElapsedTime() {}
    // The output file named, whether it is written or not (empty: none): the input must not be
    // it, it must not be a document, and without one a large input asks for one.
    virtual std::string OutputFileNamed() const = 0;
    // The run ends with a refusal: the front end shows its notice (in its own words) and puts
    // itself back as the refusal leaves it.
    virtual void ShowRefusal(const CountRefusal& refusal) = 0;

    // The file source. Its checks begin ("Now processing input file ...").
    virtual void BeginFileSource() {}
    // The front end's own check of an input file that is not a document (it exists, it is a
    // file, it is not empty), with its notices; false refuses it.
    virtual bool CheckFileSource(const InputFacts& input) = 0;
    // The input passed its checks and questions: settings holds the answer to the encoding
    // question (chkUTF8, and chkOnly7bitASCII unticked by a Yes).
    virtual void InputAccepted(const InputFacts& /*input*/, const SavedSettings& /*settings*/) {}
    // Asked when the input is large (kLargeInputBytes) and no output file is named: Yes (an
    // output file is named now, when the user chose one), No or Cancel (the run ends).
    virtual MsgAnswer AskLargeInput() { return MsgAnswer::No; }

    // The clipboard source: the text to count, or null when the front end refused it (having
    // said why). The count lower-cases it in place unless case is significant.
    virtual std::u16string* ClipboardText() { return nullptr; }

    // The reading begins and ends; EndReading comes after every reading that began.
    virtual void BeginReading(const ReadingStart& /*start*/) {}
    virtual void EndReading(const ReadingEnd& /*end*/) {}
    // What the reading shows while it runs: the progress bar, a document reader's display.
    virtual FileCountHooks* ReadingDisplay() { return nullptr; }

    // After the reading: whether the words found are ordered and listed. stopped: a stop request
    // ended the reading, and the front end decides (it clears the request).
    virtual bool ListAfterReading(bool /*stopped*/) { return true; }
    // The words found go to a partial table, as counted, instead of to the ordering and the
    // listing: KeepCountedWords takes the table then (also when no file of a corpus could be
    // counted, a part of a collection that holds none), and the run ends there.
    virtual bool KeepsCountedWords() const { return false; }
    virtual void KeepCountedWords() {}
    // The ordering begins (no stop is possible during it), with its phase texts shown on the
    // ordering display.
    virtual void BeginOrdering() {}
    virtual OrderingHooks* OrderingDisplay() { return nullptr; }
    // The ordered table is listed: the statistics, the output file and the listing.
    virtual void ListCountedWords() = 0;
    // After the listing, once: the default rules met letters that Windows-1252 cannot hold and
    // did not count them as letters (one entry for each file that held some, in the order of
    // the files; for the clipboard one without a path).
    virtual void ShowLettersNotCounted(const std::vector<LettersNotCounted>& /*letters*/) {}
};

}  // namespace zqf
