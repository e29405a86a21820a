// The facts of an input, found once: kinds, sizes and names, the docx test, the same-file test,
// and a classification that is made at the first request only.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "input/InputFacts.h"
#include "input/TextFileClassification.h"
#include "support/TempFolder.h"

namespace zqf {
namespace {

// The path ends in a slash, so file names are appended directly. ZQF_TEST_DATA_DIR is a macro and
// must expand to a string.
const std::string kDocx = std::string(ZQF_TEST_DATA_DIR) + "/docx/";

TEST(InputFacts, KindSizeExtensionAndTheDocxTest) {
    TempFolder folder;
    const std::string text = folder.Write("Notes.TXT", "some words\r\n");
    const std::string fake = folder.Write("fake.docx", "not a zip archive\r\n");
    // A size of -1 means that the size is not compared. Extensions are expected in lower case and
    // without the dot, so Notes.TXT gives txt. They come from the name alone: a missing file still
    // has one. The docx test also looks at the content, so fake.docx has the extension docx but is
    // no docx input. Its 17 characters and CR LF make the 19 bytes.
    const struct {
        const char* name;
        std::string path;
        InputKind kind;
        int64_t size;
        std::string extension;
        bool docx;
    } rows[] = {
        {"text", text, InputKind::Regular, 12, "txt", false},
        {"document", kDocx + "sample.docx", InputKind::Regular, -1, "docx", true},
        {"docx name on text", fake, InputKind::Regular, 19, "docx", false},
        {"folder", folder.Path(), InputKind::Folder, 0, "", false},
        {"missing", folder.File("none.txt"), InputKind::Missing, 0, "txt", false},
        {"missing folder", folder.File("gone/a.txt"), InputKind::Missing, 0, "txt", false},
        {"device", "/dev/null", InputKind::Device, 0, "", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const InputFacts facts = ExamineInput(row.path);
        EXPECT_EQ(facts.kind, row.kind);
        if (row.size >= 0) {
            EXPECT_EQ(facts.size, row.size);
        }
        EXPECT_EQ(facts.extension, row.extension);
        EXPECT_EQ(facts.blnDocxInput, row.docx);
        // Examining an input must not classify it; that waits for ClassifyInput.
        EXPECT_FALSE(facts.classified);
    }
}

TEST(InputFacts, AnotherNameOfTheSameFileIsTheSameFile) {
    TempFolder folder;
    const std::string path = folder.Write("a.txt", "words\r\n");
    ASSERT_EQ(::symlink(path.c_str(), folder.File("link.txt").c_str()), 0);
    const InputFacts facts = ExamineInput(path);
    EXPECT_TRUE(facts.SameFileAs(path));
    // The same file spelled differently, here with a "/./" in the path, must match, so comparing
    // the two path strings would not be enough.
    EXPECT_TRUE(facts.SameFileAs(folder.Path() + "/./a.txt"));
    EXPECT_TRUE(facts.SameFileAs(folder.File("link.txt")));
    // Equal contents do not make two names the same file: b.txt holds the same bytes as a.txt.
    EXPECT_FALSE(facts.SameFileAs(folder.Write("b.txt", "words\r\n")));
    // A name that does not exist is simply a different file.
    EXPECT_FALSE(facts.SameFileAs(folder.File("none.txt")));
}

TEST(InputFacts, TheClassificationIsMadeOnce) {
    TempFolder folder;
    const std::string path = folder.Write("a.txt", "caf\xC3\xA9 au lait\nline two\n");
    InputFacts facts = ExamineInput(path);
    // The result is stored in the facts passed in, and the same facts are returned, as the chained
    // call further down uses.
    ClassifyInput(facts);
    EXPECT_TRUE(facts.classified);
    EXPECT_EQ(facts.classification, kClassUnixText);
    EXPECT_TRUE(facts.looksUtf8);
    // The file changes; the run keeps what it found.
    folder.Write("a.txt", std::string(64, '\x01'));
    // A second reading would now judge 64 control bytes. The class and the UTF-8 finding must both
    // be those of the first call.
    EXPECT_EQ(ClassifyInput(facts).classification, kClassUnixText);
    EXPECT_TRUE(facts.looksUtf8);
}

// A small file is read once, whole, by its classification, and its words are counted from those
// bytes; a larger file, a document or a copy of standard input is classified from the file.
TEST(InputFacts, ASmallFileIsReadWholeByItsClassification) {
    TempFolder folder;
    const std::string small = "caf\xC3\xA9 au lait\r\nline two\r\n";
    // One byte more than the limit, so that large.substr(1) in the table has exactly
    // kReadWholeBytes bytes and the two rows test both sides of the boundary.
    const std::string large(static_cast<size_t>(kReadWholeBytes) + 1, 'a');
    // The table's initializers write the files, so they all exist before the loop starts and need
    // different names. The last row has the same bytes as the first and differs in its origin,
    // which alone keeps it from being read whole.
    const struct {
        const char* name;
        std::string path;
        bool fromStandardInput;
        bool whole;
    } rows[] = {
        {"small", folder.Write("a.txt", small), false, true},
        {"empty", folder.Write("empty.txt", ""), false, true},
        {"at the limit", folder.Write("limit.txt", large.substr(1)), false, true},
        {"past the limit", folder.Write("large.txt", large), false, false},
        {"document", kDocx + "sample.docx", false, false},
        {"standard input", folder.Write("stdin", small), true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        InputFacts facts = ExamineInput(row.path, row.fromStandardInput);
        ClassifyInput(facts);
        EXPECT_EQ(facts.readWhole, row.whole);
        if (row.whole) {
            // The contents must hold the whole file: for the empty file, read whole as well, both
            // sides are 0.
            EXPECT_EQ(std::ssize(facts.contents), facts.size);
        }
        double share = -1;
        bool utf8 = false;
        // The same file classified straight from disk is the yardstick: reading it whole must not
        // change the class or the UTF-8 finding. The share is filled in but not compared.
        EXPECT_EQ(facts.classification, ClassifyTextFile(row.path, kClassificationLimit,
                                                         facts.IsDocument() ? 1 : 0, share, utf8));
        EXPECT_EQ(facts.looksUtf8, utf8);
    }
    InputFacts facts = ExamineInput(folder.File("a.txt"));
    ClassifyInput(facts);
    // The bytes are kept unchanged, with their CR LF line ends and the two-byte character.
    EXPECT_EQ(facts.contents, small);
}

// Piped in, fewer than five bytes are a short text, UTF-8 when they look it.
TEST(InputFacts, AShortStandardInputIsText) {
    TempFolder folder;
    for (const std::string& bytes : {std::string(), std::string("ab"), std::string("\xC3\xA9")}) {
        SCOPED_TRACE(bytes.size());
        InputFacts facts = ExamineInput(folder.Write("stdin", bytes), /*fromStandardInput=*/true);
        EXPECT_TRUE(facts.IsShortStandardInput());
        EXPECT_EQ(facts.extension, "");
        EXPECT_EQ(ClassifyInput(facts).classification, kClassText);
        // True for the third input alone. The length does not tell it from "ab", which also has
        // two bytes, so the first byte decides. For the empty string the length test fails first
        // and bytes[0] is not evaluated.
        EXPECT_EQ(facts.looksUtf8, bytes.size() == 2 && bytes[0] != 'a');
    }
    InputFacts file = ExamineInput(folder.Write("tiny.txt", "abcd"));
    EXPECT_FALSE(file.IsShortStandardInput());
    // The same few bytes in an ordinary file get a class of their own, so the origin of the input
    // matters and not just its length.
    EXPECT_EQ(ClassifyInput(file).classification, kClassOneToFourBytes);
}

}  // namespace
}  // namespace zqf
