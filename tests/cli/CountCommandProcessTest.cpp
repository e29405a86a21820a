// The built zqf-count as a child process: a signal while it reads standard input, or while it
// reads many documents at once, ends it with 128 + the signal and leaves no temporary folder
// behind; what a SIGKILL left is swept by the next start; a full disk under standard output is
// an error.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <ctime>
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
    // With inPath, standard input is that file instead of the pipe.
    Child(const std::vector<std::string>& args, const std::string& tmpdir,
          const std::string& outPath, const std::string& errPath, const std::string& inPath = {}) {
        int input[2];
        if (::pipe(input) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(input[0], STDIN_FILENO);
            if (!inPath.empty()) {
                const int file = ::open(inPath.c_str(), O_RDONLY);
                if (file >= 0) ::dup2(file, STDIN_FILENO);
            }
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
    pid_t Pid() const { return pid_; }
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

// Waits until the child is blocked reading the pipe of its standard input: the count is under
// way.
bool WaitForReadingStandardInput(pid_t pid) {
    const std::string wchan = "/proc/" + std::to_string(pid) + "/wchan";
    for (int i = 0; i < 500; ++i) {
        const std::string waiting = ReadWholeFile(wchan);
        if (waiting.find("pipe") != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Standard input is counted as a stream: nothing of it is written to the temporary folder, and a
// signal while it is read ends the count with 128 + the signal, the output file as it was.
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
        // Fed slowly, as a pipe from a slow producer would: the count is under way when the
        // signal comes.
        for (int i = 0; i < 3; ++i) {
            child.Feed("words arrive slowly through the pipe\n");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!WaitForReadingStandardInput(child.Pid())) {
            GTEST_SKIP() << "no /proc/PID/wchan here to see the child wait";
        }
        EXPECT_TRUE(FolderEntries(tmpdir.Path()).empty()) << "no copy of standard input";
        child.Signal(c.signal);
        const int status = child.Wait();
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
        EXPECT_EQ(WEXITSTATUS(status), c.status);
        EXPECT_TRUE(FolderEntries(tmpdir.Path()).empty());
        EXPECT_EQ(ReadWholeFile(list), "\"the previous list\r\n");
        EXPECT_EQ(ReadWholeFile(work.File("err.txt")), "");
        EXPECT_EQ(FolderEntries(work.Path()), (std::vector<std::string>{"err.txt", "list.txt"}));
    }
}

// After a SIGKILL the temporary folders of the documents being read stayed for good; they are
// named after the process, and the next start removes them once they are a day old.
TEST(CountCommandProcess, TheNextStartSweepsWhatAKilledRunLeft) {
    if (kCountExecutable == nullptr) GTEST_SKIP() << "zqf-count is not built";
    TempFolder tmpdir;
    TempFolder work;
    const std::string document =
        ReadWholeFile(std::string(ZQF_TEST_DATA_DIR) + "/docx/sample.docx");
    ASSERT_FALSE(document.empty());
    for (int i = 0; i < 1000; ++i) work.Write("letter" + std::to_string(i) + ".docx", document);
    std::vector<std::string> left;
    {
        Child child({work.Path()}, tmpdir.Path(), "", "");
        ASSERT_TRUE(child.Started());
        child.CloseInput();
        for (int i = 0; i < 5000 && left.empty(); ++i) {
            left = FolderEntries(tmpdir.Path());
            if (left.empty()) std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        child.Signal(SIGKILL);
        child.Wait();
    }
    left = FolderEntries(tmpdir.Path());
    ASSERT_FALSE(left.empty()) << "no document was being read";
    const std::string old = "ZQF-" + std::to_string(::getpid()) + "-Old001";
    std::filesystem::create_directory(tmpdir.File(old));  // a running process's: kept
    for (const std::string& name : FolderEntries(tmpdir.Path())) {
        const timespec times[2] = {{0, UTIME_OMIT},
                                   {std::time(nullptr) - std::time_t{2} * 24 * 3600, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, tmpdir.File(name).c_str(), times, 0), 0);
    }
    Child next({"--version"}, tmpdir.Path(), "", "");
    ASSERT_TRUE(next.Started());
    next.CloseInput();
    next.Wait();
    EXPECT_EQ(FolderEntries(tmpdir.Path()), std::vector<std::string>{old});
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

// A regular file on standard input is counted as that file (all cores for a large one), with
// no copy, and lists what the file lists.
TEST(CountCommandProcess, ARegularFileOnStandardInputIsCountedAsTheFile) {
    if (kCountExecutable == nullptr) GTEST_SKIP() << "zqf-count is not built";
    TempFolder tmpdir;
    TempFolder work;
    std::string text;
    for (int i = 0; i < 200000; ++i)
        text += "Ships " + std::to_string(i % 1000) + " in the harbour\r\n";
    const std::string input = work.Write("in.txt", text);
    std::vector<std::string> outputs;
    for (const std::string& given : {input, std::string("-")}) {
        const std::string out = work.File("out" + std::to_string(outputs.size()) + ".txt");
        Child child({"--numerals", "--stats", given}, tmpdir.Path(), out, work.File("err.txt"),
                    given == "-" ? input : std::string());
        ASSERT_TRUE(child.Started());
        child.CloseInput();
        const int status = child.Wait();
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_TRUE(FolderEntries(tmpdir.Path()).empty());
        outputs.push_back(ReadWholeFile(out));
    }
    EXPECT_FALSE(outputs[0].empty());
    EXPECT_EQ(outputs[1], outputs[0]);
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
