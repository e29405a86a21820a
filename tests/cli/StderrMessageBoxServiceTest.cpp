// The command line's message boxes: printed lines and policy answers.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/StderrMessageBoxService.h"
#include "support/TextLiterals.h"

namespace zqf {
namespace {

// The expected text pins four rules: CR LF comes out as a bare LF, an empty line gets no prefix,
// the last line gains a line end, and the title "Fatal error" is not printed.
TEST(StderrMessageBoxService, PrefixesEveryLineOfTheText) {
    std::ostringstream err;
    StderrMessageBoxService boxes(err);
    boxes.Show(U("File /tmp/ä.txt\r\nis an RTF file.\r\n\r\nNext paragraph."), MsgIcon::Information,
               MsgButtons::OK, u"Fatal error");
    EXPECT_EQ(err.str(),
              "zqf-count: File /tmp/ä.txt\nzqf-count: is an RTF file.\n\nzqf-count: Next "
              "paragraph.\n");
}

TEST(StderrMessageBoxService, AnswersByPolicy) {
    std::ostringstream err;
    StderrMessageBoxService boxes(err);
    // Before SetPolicy is called, the default button answers: the second of Yes and No here, the
    // first when no default is passed.
    EXPECT_EQ(boxes.Show(u"q", MsgIcon::None, MsgButtons::YesNo, u"", MsgDefault::Second),
              MsgAnswer::No);
    EXPECT_EQ(boxes.Show(u"q", MsgIcon::None, MsgButtons::YesNoCancel, u""), MsgAnswer::Yes);
    boxes.SetPolicy(AnswerPolicy::Yes);
    // The Yes policy outranks the caller's default, which is still the second button.
    EXPECT_EQ(boxes.Show(u"q", MsgIcon::None, MsgButtons::YesNo, u"", MsgDefault::Second),
              MsgAnswer::Yes);
    EXPECT_EQ(boxes.Show(u"q", MsgIcon::None, MsgButtons::OKCancel, u""), MsgAnswer::OK);
    boxes.SetPolicy(AnswerPolicy::No);
    EXPECT_EQ(boxes.Show(u"q", MsgIcon::None, MsgButtons::YesNoCancel, u""), MsgAnswer::No);
    // Without a No button the refusal falls to Cancel; a box with only OK can still answer just
    // OK.
    EXPECT_EQ(boxes.Show(u"q", MsgIcon::None, MsgButtons::OKCancel, u""), MsgAnswer::Cancel);
    EXPECT_EQ(boxes.Show(u"q", MsgIcon::None, MsgButtons::OK, u""), MsgAnswer::OK);
    // Under No an input box yields no value at all, which differs from an empty string; under
    // DefaultButton it returns the third field, "x".
    EXPECT_EQ(boxes.ShowInputBox({u"Name?", u"", u"x"}), std::nullopt);
    boxes.SetPolicy(AnswerPolicy::DefaultButton);
    EXPECT_EQ(boxes.ShowInputBox({u"Name?", u"", u"x"}), std::optional<std::u16string>(u"x"));
}

}  // namespace
}  // namespace zqf
