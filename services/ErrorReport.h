// The error report of a count run (ReportError): the notice that the list did not fit in the
// output box, and the report of an error that ended a step ("At DoItFromFile error #7."), each
// as the message box that shows it. Built here only, for every routine that reports an error.
#pragma once

#include <cstdint>
#include <exception>
#include <new>
#include <stdexcept>
#include <string_view>

#include "services/SystemError.h"
#include "services/base/MessageBoxService.h"

namespace zqf {

// The number a listing reports for a list that does not fit in the output box.
inline constexpr int32_t kListDoesNotFitError = -6;

// The state of the output file the report speaks of.
struct ErrorReportContext {
    bool outputFileNamed = false;         // txbFile(1) holds a path
    bool chkDisableOutputToFile = false;  // and writing to it is switched off
    bool blnOutputFileWritten = false;    // the list of this run is in the output file
};

// The box for error number (description and procedure name as the failing step gives them).
// kListDoesNotFitError: program text 27, two spaces and the advice that fits the output file,
// titled program text 27; any other number: "At " procedure " error #" number ".", a new line,
// "Description: " description, and when the list was written a new line and program text 33,
// titled program text 34. Both with the exclamation icon and OK only.
MessageBoxRequest ErrorReport(int32_t number, std::u16string_view description,
                              std::u16string_view procedureName,
                              const ErrorReportContext& context = {});

// The error an exception stands for: a failed allocation or a word table that cannot grow is
// 7 "Out of memory"; anything else 5 "Invalid procedure call or argument".
SystemError ErrorOfException(const std::exception& error);

// Runs step. A failed allocation or a word table that cannot grow ends it and is returned as the
// error it stands for, so that it never escapes into an event handler; none when the step ran
// through.
template <class Step>
SystemError TrapOutOfMemory(Step&& step) {
    try {
        step();
    } catch (const std::bad_alloc& error) {
        return ErrorOfException(error);
    } catch (const std::length_error& error) {
        return ErrorOfException(error);
    }
    return {};
}

}  // namespace zqf
