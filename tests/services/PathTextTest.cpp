// Paths as column titles and in notices: bytes that are not UTF-8 and control characters.
#include <gtest/gtest.h>

#include "services/CodePage.h"
#include "services/PathText.h"

namespace zqf {
namespace {

TEST(PathText, TitlesAndNoticesShowEveryByte) {
    const struct {
        const char* name;
        std::string path;
        // A title spells out only bytes that do not form valid UTF-8, as \xHH; control characters
        // pass through as they are.
        std::string title;
        // A notice also escapes control characters, by name (\n, \t) or byte by byte in octal:
        // DEL, 0x7F, is \177, and U+009B, the bytes C2 9B, is \302\233. The backslash is doubled,
        // so a name that really contains \xFF differs from one with that byte.
        std::string shown;
    } rows[] = {
        {"plain", "c2/b.txt", "c2/b.txt", "c2/b.txt"},
        {"UTF-8 kept", "r\xC3\xA9sum\xC3\xA9/\xF0\x9F\x93\x96.txt",
         "r\xC3\xA9sum\xC3\xA9/\xF0\x9F\x93\x96.txt", "r\xC3\xA9sum\xC3\xA9/\xF0\x9F\x93\x96.txt"},
        {"bytes that are not UTF-8", "bad\xFF.txt", "bad\\xFF.txt", "bad\\xFF.txt"},
        {"a sequence cut short", "a\xC3", "a\\xC3", "a\\xC3"},
        {"an overlong form", "\xC0\xAF", "\\xC0\\xAF", "\\xC0\\xAF"},
        {"a surrogate's form", "\xED\xA0\x80", "\\xED\\xA0\\x80", "\\xED\\xA0\\x80"},
        {"escape", "\x1B[31mred", "\x1B[31mred", "\\033[31mred"},
        {"newline", "a\nzqf-count: b", "a\nzqf-count: b", "a\\nzqf-count: b"},
        {"tab, DEL", "a\tb\x7F", "a\tb\x7F", "a\\tb\\177"},
        {"a C1 control",
         "a\xC2\x9B"
         "b",
         "a\xC2\x9B"
         "b",
         "a\\302\\233b"},
        {"backslash", "a\\xFF", "a\\xFF", "a\\\\xFF"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Utf16ToUtf8(PathTitle(row.path)), row.title);
        EXPECT_EQ(Utf16ToUtf8(PathShown(row.path)), row.shown);
    }
    // Names that differ only in an invalid byte keep different titles; one common replacement
    // character for both would make them the same.
    EXPECT_NE(PathTitle("bad\xFF.txt"), PathTitle("bad\xFE.txt"));
}

}  // namespace
}  // namespace zqf
