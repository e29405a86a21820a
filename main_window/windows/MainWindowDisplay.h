// The main window as the count run's core steps see it: the words shown as they are found (the
// output box and the word-count label), the file scan's progress bar and the document reader's
// display, the phase texts of the ordering, the output box the listing fills, and the window
// around a reading of common words. One adapter over the controls, so that no core step knows a
// window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "listing/OutputBoxListing.h"
#include "main_window/run/CountOrdering.h"
#include "main_window/run/FileCount.h"
#include "main_window/run/WordsAsFoundDisplay.h"
#include "settings/CommonWordsReader.h"

namespace zqf {

class frmMain;

class MainWindowDisplay final : public WordDisplayHooks,
                                public FileCountHooks,
                                public OrderingHooks,
                                public OutputBox,
                                public CommonWordsReaderHooks {
  public:
    // The controls are read only once the window is built, not here.
    explicit MainWindowDisplay(frmMain& main) : main_(main) {}

    // Words as found (the display in the word path); AppendOutputText and RefreshOutput also
    // take the ordering's progress marks.
    void SetOutputText(std::u16string_view text) override;
    void AppendOutputText(std::u16string_view text) override;
    void RefreshOutput() override;
    size_t OutputTextLength() const override;
    void ShowNumberOfWordsLabel(std::u16string_view caption) override;
    void CheckSuppressWords() override;

    // The file scan and the document reader.
    void DrawProgress(int64_t position) override;
    bool ShowsWordsAsFound() const override;
    void WordsAdded() override;
    void BeginDocumentReading() override;
    void EndDocumentReading() override;
    void DocumentTextWritten(int64_t bytes) override;
    void CompressedTextRead(int64_t bytes) override;
    int64_t SecondsElapsed() override;
    void ResumeElapsedTimer() override;
    void ClearOutput() override;
    void AppendOutputLine(std::u16string_view text) override;

    // The ordering.
    void ShowPhase(std::u16string_view text) override;

    // The listing's output box.
    std::u16string Text() const override;
    size_t TextLength() const override;
    void SetText(std::u16string_view text) override;
    void AppendText(std::u16string_view text) override;
    void SetCaret(size_t position) override;
    void Repaint() override;
    void ShowTwirler(int position) override;
    void ReportError(int32_t number, std::u16string_view description,
                     std::u16string_view procedureName) override;

    // A reading of common words.
    void BeginReading() override;
    void EndReading() override;
    void MissingFileAtStartUp() override;

  private:
    frmMain& main_;
};

}  // namespace zqf
