// Reading a common-words file: every line goes through the tokenizer in its word-list mode
// (all extra word characters allowed, C comments skipped, words stored straight into the table,
// past the filters), and the table's words, in ascending order, become the filters' common
// words.
#pragma once

#include <functional>
#include <string>

#include "recognition/WordScanner.h"
#include "services/SystemError.h"
#include "word_table/WordFilters.h"
#include "word_table/WordTable.h"

namespace zqf {

class MessageBoxService;

// What the window does around a reading; every hook does nothing by default.
class CommonWordsReaderHooks {
  public:
    virtual ~CommonWordsReaderHooks() = default;
    // The text-file check of an input file, with its own notices. False refuses the file;
    // isUtf8 tells how its lines are decoded. By default the check of the file scan, without
    // its line-end notices (any line ends separate words here).
    virtual bool CheckTextFile(const std::string& path, bool& isUtf8, MessageBoxService& messages);
    // Before the first line: chkSuppressWords ticked (and the display of words as found, if
    // any, set to show none and to count the words read), statistics hidden, the output box
    // showing "Now reading common words ...", the count button carrying the stop caption.
    virtual void BeginReading() {}
    // After the last line, whatever happened: chkSuppressWords (and the display) back, the count
    // caption, the output box emptied.
    virtual void EndReading() {}
    // The file is missing while the program starts: the default file becomes the common-words
    // file and chkIgnoreCommonWords is cleared.
    virtual void MissingFileAtStartUp() {}
};

class CommonWordsReader {
  public:
    // scanner's words reach table (through the word path it hands them to: filters, ...);
    // filters get the common words.
    CommonWordsReader(WordScanner& scanner, WordFilters& filters, WordTable& table,
                      MessageBoxService& messages, CommonWordsReaderHooks* hooks = nullptr);

    // ReadCommonWords: true when the file was read to its end; filters.CommonWords and
    // filters.lngNumCommonWords then hold its words. strCommonWordsFile is trimmed in place.
    // Stopping (the stop request of scanner.run) or a failure leaves the former common words.
    // Before start-up has completed (scanner.run.blnStartUpCompleted) a missing file is left to
    // the hooks and the reading does not yield.
    bool ReadCommonWords(std::u16string& strCommonWordsFile);
    // The error that ended the last reading early, if any.
    SystemError readError;

    inline static const std::u16string_view kReadingNotice = u"Now reading common words ...";

  private:
    WordScanner& scanner_;
    WordFilters& filters_;
    WordTable& table_;
    MessageBoxService& messages_;
    CommonWordsReaderHooks* hooks_;
};

}  // namespace zqf
