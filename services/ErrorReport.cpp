// The error report's texts.
#include "services/ErrorReport.h"

#include <new>
#include <stdexcept>
#include <string>

#include "services/ProgramText.h"
#include "services/TextFunctions.h"

namespace zqf {

namespace {

// Turns a failed step into something the user can be shown. ErrorOfException reduces a C++
// exception to a number and description, and ErrorReport turns a number and description into a
// message box. The list that does not fit is reported as advice without number or procedure name;
// other numbers share one general layout.
constexpr int kErrInvalidProcedureCall = 5;

}  // namespace

MessageBoxRequest ErrorReport(int32_t number, std::u16string_view description,
                              std::u16string_view procedureName,
                              const ErrorReportContext& context) {
    MessageBoxRequest request;
    request.icon = MsgIcon::Exclamation;
    request.buttons = MsgButtons::OK;
    if (number == kListDoesNotFitError) {
        request.title = GetProgramText(kTextListTooLong);
        request.text = request.title + u"  ";
        // The first case that holds wins, so at most one piece of advice is added; if none holds,
        // the text is just the title and two spaces.
        if (!context.outputFileNamed) {
            request.text += GetProgramText(kTextNameAnOutputFile);
        } else if (context.chkDisableOutputToFile) {
            request.text += GetProgramText(kTextUntickDisable);
        } else if (context.blnOutputFileWritten) {
            request.text += u"\r\n" + GetProgramText(kTextListWritten);
        }
        return request;
    }
    request.title = GetProgramText(kTextErrorTitle);
    request.text = u"At " + std::u16string(procedureName) + u" error #" + DecimalText(number) +
                   u".\r\nDescription: " + std::u16string(description);
    if (context.blnOutputFileWritten) request.text += u"\r\n" + GetProgramText(kTextListWritten);
    return request;
}

SystemError ErrorOfException(const std::exception& error) {
    // length_error counts as memory too, since standard containers throw it when asked to grow
    // past their maximum size.
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr ||
        dynamic_cast<const std::length_error*>(&error) != nullptr) {
        return MakeSystemError(kErrOutOfMemory);
    }
    return {kErrInvalidProcedureCall, u"Invalid procedure call or argument"};
}

}  // namespace zqf
