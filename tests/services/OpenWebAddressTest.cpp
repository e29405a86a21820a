// Opening a web address through the installed opener, and the failure messages.
#include <gtest/gtest.h>

#include "services/OpenWebAddress.h"
#include "support/ScriptedMessageBoxService.h"

namespace zqf {
namespace {

// Installs lambdas as the opener, each returning a chosen code, and reads from the scripted
// message boxes what the user would have seen. The opener is held outside the fixture and the
// lambdas refer to locals of a test, so TearDown resets it after each one.
class OpenWebAddressTest : public ::testing::Test {
  protected:
    void TearDown() override { SetWebAddressOpener({}); }
    ScriptedMessageBoxService boxes;
};

TEST_F(OpenWebAddressTest, SuccessShowsNothing) {
    std::string opened;
    SetWebAddressOpener([&](const std::string& address) {
        opened = address;
        // Counts as success, unlike the codes in the table below.
        return 42;
    });
    OpenWebAddress(u"https://example.org/manual.html", boxes);
    EXPECT_EQ(opened, "https://example.org/manual.html");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(OpenWebAddressTest, FailureMessagesByCode) {
    // The rows share the opening sentence. Code 31 adds the address's extension in lower case, so
    // Notes.XYZ gives xyz; 8 and 2 add a fixed sentence and 5 adds nothing.
    const struct {
        int code;
        const char16_t* text;
    } cases[] = {
        {31,
         u"Error launching web browser, error code = 31.\r\n\r\nFile extension 'xyz' is not "
         u"associated with any application program."},
        {8, u"Error launching web browser, error code = 8.\r\n\r\nOut of memory."},
        {2, u"Error launching web browser, error code = 2.\r\n\r\nPlease try once more."},
        {5, u"Error launching web browser, error code = 5."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The boxes pile up over the loop, so they are emptied to count this row's alone.
        boxes.shown.clear();
        SetWebAddressOpener([&](const std::string&) { return c.code; });
        OpenWebAddress(u"/home/ann/Notes.XYZ", boxes);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0],
                  (MessageBoxRequest{c.text, u"Cannot launch web browser", MsgIcon::Exclamation,
                                     MsgButtons::OK, MsgDefault::First}));
    }
}

}  // namespace
}  // namespace zqf
