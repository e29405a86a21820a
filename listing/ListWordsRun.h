// The listing step of a count run: the no-words message, the output file with its overwrite
// question, then the output box, with the notices a stop leaves. The main window calls it with
// its controls' values and reads back the ones the step changes.
#pragma once

#include <cstdint>
#include <string>

#include "listing/ListingData.h"
#include "listing/ListingOptions.h"
#include "listing/OutputBoxListing.h"
#include "services/base/MessageBoxService.h"
#include "services/base/YieldThrottle.h"

namespace zqf {

struct ListWordsRun {
    ListWordsRun(const ListingData& listingData, ListingOptions listingOptions)
        : data(listingData), options(listingOptions) {}

    const ListingData& data;
    ListingOptions options;

    // Controls read, and the two the overwrite question may change.
    std::u16string txbOutputFile;         // txbFile(1): the answer to the question replaces it
    bool chkDisableOutputToFile = false;  // Cancel to the question sets it
    bool chkWarnOnOverwrite = false;
    bool chkIgnoreInfrequentWords = false;
    int intThresholdIndex = 0;  // cboThresholdFrequency's position

    int64_t lngTextBoxLimit = 65000;
    bool* blnStop = nullptr;  // not owned
    YieldThrottle* yield = nullptr;

    // State the window's ReportError reads while the step runs.
    bool blnWritingToFile = false;
    bool blnOutputFileWritten = false;
    // After a Windows-1252 file pass: the listed words that lost characters to "?", for the
    // notice the window shows after the listing (UnrepresentableWordsNotice).
    int64_t lngUnrepresentableWords = 0;
};

// ListWords: everything goes to the output box, the message boxes and box.ReportError.
void ListWords(ListWordsRun& run, OutputBox& box, MessageBoxService& messages);

}  // namespace zqf
