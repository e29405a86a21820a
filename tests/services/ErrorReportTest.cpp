// The error report: the three endings of the notice of a list that did not fit, the general
// report with and without the written output file, and the errors exceptions stand for.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "services/ErrorReport.h"
#include "services/ProgramText.h"

namespace zqf {
namespace {

// Puts five short texts into the shared ProgramTextStore before each fixture test and clears them
// afterwards, so the expected messages can be spelled out here. ErrorReport builds a message box
// request from an error number, a description, a step name and a context. The number of the list
// that did not fit takes its ending from the context flags; the other numbers tested give the
// general report. ErrorOfException needs no texts, so its test does without the fixture.
class ErrorReportTest : public ::testing::Test {
  protected:
    ErrorReportTest() {
        ProgramTextStore& texts = ProgramTextStore::Instance();
        texts.Set(27, u"Too long.");
        texts.Set(31, u"Name a file.");
        texts.Set(32, u"Untick Disable.");
        texts.Set(33, u"Written.");
        texts.Set(34, u"Error ");
    }
    // The store is one instance for the whole process, so texts left here would show up in later
    // tests.
    ~ErrorReportTest() override { ProgramTextStore::Instance().Clear(); }
};

TEST_F(ErrorReportTest, AListThatDidNotFitAdvisesByTheOutputFile) {
    const struct {
        const char* name;
        // The three flags in the rows stand for file named, output disabled and file written, in
        // that order.
        ErrorReportContext context;
        std::u16string text;
    } rows[] = {
        {"no output file", {}, u"Too long.  Name a file."},
        {"output disabled", {true, true, false}, u"Too long.  Untick Disable."},
        {"written", {true, false, true}, u"Too long.  \r\nWritten."},
        {"named, not written", {true, false, false}, u"Too long.  "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Text 27 serves both as the start of the message and as the caption. The description and
        // the step name are passed in but must not appear.
        EXPECT_EQ(ErrorReport(kListDoesNotFitError, u"ignored", u"ListWords", row.context),
                  (MessageBoxRequest{row.text, u"Too long.", MsgIcon::Exclamation, MsgButtons::OK,
                                     MsgDefault::First}));
    }
}

TEST_F(ErrorReportTest, OtherErrorsNameTheStepNumberAndDescription) {
    EXPECT_EQ(ErrorReport(70, u"Permission denied", u"DoIt"),
              (MessageBoxRequest{u"At DoIt error #70.\r\nDescription: Permission denied", u"Error ",
                                 MsgIcon::Exclamation, MsgButtons::OK, MsgDefault::First}));
    ErrorReportContext written;
    written.outputFileNamed = true;
    written.blnOutputFileWritten = true;
    // A written output file adds text 33 on a line of its own after the description; the call
    // above, without a context, ends at the description.
    EXPECT_EQ(ErrorReport(7, u"Out of memory", u"ListWords", written).text,
              u"At ListWords error #7.\r\nDescription: Out of memory\r\nWritten.");
}

TEST(ErrorOfException, ATableThatCannotGrowIsOutOfMemory) {
    EXPECT_EQ(ErrorOfException(std::bad_alloc()), (SystemError{7, u"Out of memory"}));
    // Standard containers throw length_error when asked to grow past their maximum size, so it is
    // reported like a failed allocation.
    EXPECT_EQ(ErrorOfException(std::length_error("too many distinct words")),
              (SystemError{7, u"Out of memory"}));
    EXPECT_EQ(ErrorOfException(std::runtime_error("other")),
              (SystemError{5, u"Invalid procedure call or argument"}));
}

}  // namespace
}  // namespace zqf
