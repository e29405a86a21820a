// The text-box pass of a listing.
#include "listing/OutputBoxListing.h"

namespace zqf {

// Gathers listed lines in a pending text and moves them to the box in batches. Entry only appends;
// Update checks the limit and either hands the batch over or drops it and reports the error, so a
// batch goes in whole or not at all. The free functions at the end replace the box's whole text
// after a stop or for the one-line format.
void StringOutputBox::ReportError(int32_t number, std::u16string_view description,
                                  std::u16string_view procedureName) {
    errorNumber = number;
    errorDescription = description;
    errorProcedure = procedureName;
}

OutputBoxListing::OutputBoxListing(OutputBox& box, int64_t limit, bool oneLineFormat)
    : box_(box), limit_(limit), oneLineFormat_(oneLineFormat) {}

void OutputBoxListing::Header(std::u16string_view line) {
    // The header goes straight into the box; only the pending lines are held to the limit.
    std::u16string text(line);
    text += u"\r\n";
    box_.AppendText(text);
    box_.ShowTwirler(0);
}

void OutputBoxListing::Entry(int64_t index, std::u16string_view line) {
    pending_ += line;
    pending_ += oneLineFormat_ ? u", " : u"\r\n";
    box_.ShowTwirler(static_cast<int>(index % 4));
}

bool OutputBoxListing::Fits() const {
    // With a limit of 65000, a box holding 64000 characters takes a batch of 1000 and refuses one
    // of 1001.
    return limit_ <= 0 || static_cast<int64_t>(box_.TextLength() + pending_.size()) <= limit_;
}

bool OutputBoxListing::Update(std::u16string_view procedureName, bool afterLoop) {
    if (afterLoop && pending_.empty()) return true;
    if (!Fits()) {
        box_.ReportError(kListDoesNotFitError, u"", procedureName);
        pending_.clear();
        // False inside the loop ends the listing at once, so the sign, the caret and the repaint
        // are settled here without waiting for Finish.
        if (!afterLoop) {
            box_.ShowTwirler(-1);
            box_.SetCaret(0);
            box_.Repaint();
        }
        return false;
    }
    box_.AppendText(pending_);
    box_.SetCaret(0);
    pending_.clear();
    return true;
}

void OutputBoxListing::Finish(bool byFrequency) {
    if (byFrequency) box_.ShowTwirler(-1);
    box_.SetCaret(0);
    box_.Repaint();
}

void ShowOutputToFileTerminated(OutputBox& box) {
    std::u16string text = u"\r\n";
    text += kOutputToFileTerminated;
    box.SetText(text);
}

void ShowListingStopped(OutputBox& box) {
    std::u16string listed = box.Text();
    std::u16string text = listed;
    text += u"\r\n";
    text += kListingStopped;
    text += u"\r\n";
    box.SetText(text);
    box.SetCaret(listed.size());
}

void FinishOneLineFormat(OutputBox& box) {
    std::u16string text = box.Text();
    if (text.size() <= 2) return;
    if (text.ends_with(u", ")) text.erase(text.size() - 2);
    text += u"\r\n";
    box.SetText(text);
}

}  // namespace zqf
