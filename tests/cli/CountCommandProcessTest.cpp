// The built zqf-count as a child process: a signal while it reads standard input, or while it
// reads many documents at once, ends it with 128 + the signal and leaves no temporary folder
// behind, and a full disk under standard output is an error.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/TempFolder.h"

namespace zqf {
namespace {

#ifdef ZQF_COUNT_EXECUTABLE
constexpr const char* kCountExecutable = ZQF_COUNT_EXECUTABLE;
#else
constexpr const char* kCountExecutable = nullptr;
#endif

// A started zqf-count with its standard input on a pipe; standard output and error go to the
// files given (or /dev/null).
class Child {
  public:
    Child(const std::vector<std::string>& args, const std::string& tmpdir,
          const std::string& outPath, const std::string& errPath) {
        int input[2];
        if (::pipe(input) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(input[0], STDIN_FILENO);
            ::close(input[0]);
            ::close(input[1]);
            Redirect(outPath, STDOUT_FILENO);
            Redirect(errPath, STDERR_FILENO);
            ::setenv("TMPDIR", tmpdir.c_str(), 1);
            std::vector<char*> argv;
            argv.push_back(const_cast<char*>(kCountExecutable));
            for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            ::execv(kCountExecutable, argv.data());
            ::_exit(127);
        }
        ::close(input[0]);
        stdin_ = input[1];
    }
    ~Child() {
        CloseInput();
        if (pid_ > 0 && status_ < 0) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return pid_ > 0; }
    void Feed(const std::string& bytes) {
        if (stdin_ >= 0) (void)!::write(stdin_, bytes.data(), bytes.size());
    }
    void CloseInput() {
        if (stdin_ >= 0) ::close(stdin_);
        stdin_ = -1;
    }
    void Signal(int signal) { ::kill(pid_, signal); }
    // The raw wait status.
    int Wait() {
        if (status_ < 0) {
            int status = 0;
            while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
            }
            status_ = status;
        }
        return status_;
    }

  private:
    static void Redirect(const std::string& path, int fd) {
        int opened =
            ::open(path.empty() ? "/dev/null" : path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (opened >= 0) ::dup2(opened, fd);
    }

    pid_t pid_ = -1;
    int stdin_ = -1;
    int status_ = -1;
};

// Waits until the child has made its temporary folder (its copy of standard input).
bool WaitForTemporaryFolder(const std::string& tmpdir) {
    for (int i = 0; i < 500; ++i) {
        for (const std::string& name : FolderEntries(tmpdir)) {
            if (name.starts_with("ZQF")) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(CountCommandProcess, SignalWhileReadingStandardInputLeavesNothingBehind) {
    if (kCountExecutable == nullptr) GTEST_SKIP() << "zqf-count is not built";
    const struct {
        int signal;
        int status;
    } cases[] = {{SIGINT, 130}, {SIGTERM, 143}, {SIGHUP, 129}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signal);
        TempFolder tmpdir;
        TempFolder work;
        const std::string list = work.Write("list.txt", "\"the previous list\r\n");
        Child child({"-o", list, "-"}, tmpdir.Path(), "", work.File("err.txt"));
        ASSERT_TRUE(child.Started());
        // Fed slowly, as a pipe from a slow producer would: the copy is under way when the
        // signal comes.
        for (int i = 0; i < 3; ++i) {
            child.Feed("words arrive slowly through the pipe\n");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_TRUE(WaitForTemporaryFolder(tmpdir.Path()));
        child.Signal(c.signal);
        const int status = child.Wait();
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
        EXPECT_EQ(WEXITSTATUS(status), c.status);
        EXPECT_TRUE(FolderEntries(tmpdir.Path()).empty());
        EXPECT_EQ(ReadWholeFile(list), "\"the previous list\r\n");
        EXPECT_EQ(ReadWholeFile(work.File("err.txt")), "");
    }
}

// Documents are extracted into temporary folders on several threads at once; a signal part way
// through a count of many removes every one of them, whatever their kind.
TEST(CountCommandProcess, SignalDuringACorpusOfDocumentsLeavesNoTemporaryFolder) {
    if (kCountExecutable == nullptr) GTEST_SKIP() << "zqf-count is not built";
    for (const char* fixture : {"docx/sample.docx", "documents/known-words.odt",
                                "documents/known-words.epub", "documents/known-words.pdf"}) {
        SCOPED_TRACE(fixture);
        TempFolder tmpdir;
        TempFolder work;
        const std::string document = ReadWholeFile(std::string(ZQF_TEST_DATA_DIR) + "/" + fixture);
        ASSERT_FALSE(document.empty());
        const std::string extension = std::string(fixture).substr(std::string(fixture).rfind('.'));
        for (int i = 0; i < 1000; ++i) {
            work.Write("letter" + std::to_string(i) + extension, document);
        }
        Child child({work.Path()}, tmpdir.Path(), "", "");
        ASSERT_TRUE(child.Started());
        child.CloseInput();
        bool seen = false;
        for (int i = 0; i < 5000 && !seen; ++i) {
            for (const std::string& name : FolderEntries(tmpdir.Path()))
                seen = seen || name.starts_with("ZQF");
            if (!seen) std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        ASSERT_TRUE(seen) << "no document was being read";
        child.Signal(SIGTERM);
        const int status = child.Wait();
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 143);
        EXPECT_TRUE(FolderEntries(tmpdir.Path()).empty());
    }
}

TEST(CountCommandProcess, FullDiskUnderStandardOutputIsAnError) {
    if (kCountExecutable == nullptr) GTEST_SKIP() << "zqf-count is not built";
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    TempFolder work;
    const std::string input = work.Write("in.txt", "some words to list\n");
    Child child({input}, work.Path(), "/dev/full", work.File("err.txt"));
    ASSERT_TRUE(child.Started());
    child.CloseInput();
    const int status = child.Wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(ReadWholeFile(work.File("err.txt")),
              "zqf-count: standard output: Disk full (error #61).\n");
}

}  // namespace
}  // namespace zqf
