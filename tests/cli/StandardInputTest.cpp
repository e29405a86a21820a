// Standard input as zqf-count reads it: a stream counted as it arrives, with nothing written to
// the temporary folder, the same list as the same text in a file; a document on standard input
// copied first, the copy bounded by the free space of the temporary folder.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/CountCommand.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace zqf {
namespace {

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

RunResult RunCount(const std::vector<std::string>& args, std::istream& in) {
    std::ostringstream out;
    std::ostringstream err;
    RunResult result;
    result.status = RunCountCommand(args, in, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

// A text of many lines, given out a block at a time; before each block it looks at the
// temporary folder, which must hold nothing while standard input is read.
class WatchedInput : public std::streambuf {
  public:
    WatchedInput(std::string text, std::string tmpdir)
        : text_(std::move(text)), tmpdir_(std::move(tmpdir)) {}

    size_t blocks = 0;
    size_t blocksWithTemporaryFiles = 0;

  protected:
    int_type underflow() override {
        if (at_ >= text_.size()) return traits_type::eof();
        ++blocks;
        if (!FolderEntries(tmpdir_).empty()) ++blocksWithTemporaryFiles;
        const size_t n = std::min<size_t>(kBlock, text_.size() - at_);
        setg(text_.data() + at_, text_.data() + at_, text_.data() + at_ + n);
        at_ += n;
        return traits_type::to_int_type(*gptr());
    }

  private:
    static constexpr size_t kBlock = size_t{64} << 10;
    std::string text_;
    std::string tmpdir_;
    size_t at_ = 0;
};

std::string ManyLines() {
    std::string text;
    for (int i = 0; i < 40000; ++i) {
        text += "The sea and the harbour, line " + std::to_string(i % 97) + " of ships\r\n";
    }
    return text;
}

// Standard input was copied whole into the temporary folder before its count, without a limit:
// a stream without end filled the folder's file system. It is read as a stream now: the count
// goes on as the bytes arrive, and nothing is written anywhere.
TEST(StandardInput, IsCountedAsAStreamWithNoCopy) {
    TempFolder tmpdir;
    TempFolder work;
    ScopedEnv env("TMPDIR", tmpdir.Path());
    const std::string text = ManyLines();
    WatchedInput watched(text, tmpdir.Path());
    std::istream in(&watched);
    const RunResult streamed = RunCount({"--order", "freq", "--stats", "-"}, in);
    EXPECT_GT(watched.blocks, 20u);
    EXPECT_EQ(watched.blocksWithTemporaryFiles, 0u);
    EXPECT_TRUE(FolderEntries(tmpdir.Path()).empty());

    std::istringstream none;
    const RunResult fromFile =
        RunCount({"--order", "freq", "--stats", work.Write("same.txt", text)}, none);
    EXPECT_EQ(streamed.status, 0);
    EXPECT_EQ(streamed.out, fromFile.out);
    EXPECT_EQ(streamed.err, fromFile.err);
}

// A document on standard input was refused as a binary file; it is copied (an archive is read
// from its end, a PDF from its cross-references) and counted as the same document in a file.
TEST(StandardInput, ADocumentIsCopiedAndCountedAsADocument) {
    TempFolder tmpdir;
    ScopedEnv env("TMPDIR", tmpdir.Path());
    const std::string data = std::string(ZQF_TEST_DATA_DIR) + "/";
    for (const std::string& path :
         {data + "docx/sample.docx", data + "documents/known-words.odt",
          data + "documents/known-words.epub", data + "documents/known-words.pdf"}) {
        SCOPED_TRACE(path);
        std::istringstream document(ReadWholeFile(path));
        const RunResult piped = RunCount({"--order", "freq", "-"}, document);
        std::istringstream none;
        const RunResult fromFile = RunCount({"--order", "freq", path}, none);
        EXPECT_EQ(piped.status, 0);
        EXPECT_EQ(piped.err, "");
        EXPECT_FALSE(fromFile.out.empty());
        EXPECT_EQ(piped.out, fromFile.out);
        EXPECT_TRUE(FolderEntries(tmpdir.Path()).empty()) << "the copy goes with the count";
    }
}

// The copy of a document takes at most half the free space it measured first: on a full-size
// stream it stops there, says so and leaves nothing behind.
TEST(StandardInput, TheCopyOfADocumentIsBoundedByTheFreeSpace) {
    TempFolder tmpdir;
    const std::string small = tmpdir.File("small");
    std::filesystem::create_directory(small);
    if (::mount("tmpfs", small.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m") != 0) {
        GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
    }
    {
        ScopedEnv env("TMPDIR", small);
        std::istringstream endless("PK\x03\x04" + std::string(3 << 20, 'x'));
        const RunResult result = RunCount({"-"}, endless);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err,
                  "zqf-count: standard input: The document is larger than half the "
                  "free space of " +
                      small +
                      " (1,048,576 bytes free), where it would be copied to be read; "
                      "nothing was counted.\n");
        EXPECT_TRUE(FolderEntries(small).empty());
    }
    ::umount2(small.c_str(), MNT_DETACH);
}

}  // namespace
}  // namespace zqf
