// The text-box pass of a listing: lines collect in a pending text that is added to the output box
// every 20 lines, as long as the box stays within its character limit; plus the notices the
// listing leaves in the box when it was stopped and the finishing of the one-line format.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "listing/ListingSink.h"
#include "services/ErrorReport.h"

namespace zqf {

// The output box as the listing sees it; the main window implements it over txbOutput.
class OutputBox {
  public:
    virtual ~OutputBox() = default;
    virtual std::u16string Text() const = 0;
    virtual size_t TextLength() const = 0;
    virtual void SetText(std::u16string_view text) = 0;
    virtual void AppendText(std::u16string_view text) = 0;
    virtual void SetCaret(size_t /*position*/) {}
    virtual void Repaint() {}
    // lblTwirler: position 0 to 3 of the spinning activity sign (TwirlerChars 172 to 175), or -1
    // for the blank caption. The label is repainted.
    virtual void ShowTwirler(int /*position*/) {}
    // ReportError of the count run; the listing uses it for the list that does not fit (-6).
    virtual void ReportError(int32_t number, std::u16string_view description,
                             std::u16string_view procedureName) = 0;
};

// A plain string as the output box, for tests and for front ends without a window.
class StringOutputBox : public OutputBox {
  public:
    std::u16string Text() const override { return text; }
    size_t TextLength() const override { return text.size(); }
    void SetText(std::u16string_view value) override { text = value; }
    void AppendText(std::u16string_view value) override { text += value; }
    void SetCaret(size_t position) override { caret = position; }
    void ShowTwirler(int position) override { twirler = position; }
    void ReportError(int32_t number, std::u16string_view description,
                     std::u16string_view procedureName) override;

    std::u16string text;
    size_t caret = 0;
    int twirler = -1;
    int32_t errorNumber = 0;
    std::u16string errorDescription;
    std::u16string errorProcedure;
};

class OutputBoxListing : public ListingSink {
  public:
    // limit: the most characters the box is given (lngTextBoxLimit, 65000); 0 for no limit.
    OutputBoxListing(OutputBox& box, int64_t limit, bool oneLineFormat);

    void Header(std::u16string_view line) override;
    void Entry(int64_t index, std::u16string_view line) override;
    bool Update(std::u16string_view procedureName, bool afterLoop) override;
    void Finish(bool byFrequency) override;

  private:
    bool Fits() const;

    OutputBox& box_;
    int64_t limit_;
    bool oneLineFormat_;
    std::u16string pending_;
};

inline constexpr std::u16string_view kOutputToFileTerminated = u"Output to file was terminated.";
inline constexpr std::u16string_view kListingStopped = u"Listing stopped.";
inline constexpr std::u16string_view kWritingToOutputFile =
    u"Now processing and writing to output file ...";

// The box after a stop during the file pass: CR LF and the termination notice.
void ShowOutputToFileTerminated(OutputBox& box);
// The box after a stop during the text-box pass: the lines so far, then the notice on a line of
// its own; the caret goes to the end of the listed lines.
void ShowListingStopped(OutputBox& box);
// The one-line format's box after a complete pass: the final ", " goes and a line end follows.
void FinishOneLineFormat(OutputBox& box);

}  // namespace zqf
