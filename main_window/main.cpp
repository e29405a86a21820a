// The desktop program: the main window on the Qt backend. Without a display it says so and
// points to the command-line counter. --start-up-check starts the window and quits, so that an
// installation can be checked without a user.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "forms/qt/QtApplication.h"
#include "forms/qt/QtPlatform.h"
#include "main_window/windows/frmMain.h"
#include "services/AddressSpaceLimit.h"
#include "services/CodePage.h"
#include "services/ProgramFolder.h"
#include "services/ProgramText.h"

namespace {

const char* const kUsage =
    "Usage: zqf [options] [FILE]\n"
    "The word frequency counter's window: counts how often each distinct word occurs in a\n"
    "text, web, XML, PHP or docx file or in the clipboard, and lists the words. zqf-count\n"
    "does the same from the command line.\n"
    "\n"
    "  FILE                the input file, named as if chosen with the Input file button\n"
    "                      (with its checks and notices)\n"
    "  --start-up-check    start the main window and quit at once: exit status 0 when it\n"
    "                      started with its data files, 1 (and the reason) when not\n"
    "  --help, --version\n"
    "Qt's own options (-platform NAME, -style NAME, ...) are accepted as well.\n"
    "\n"
    "Exit status: 0 when the window was closed (or the check passed), 1 without a display or\n"
    "when the program could not start, 2 for a usage error.\n";

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

// What the arguments Qt leaves ask for.
struct ProgramOptions {
    bool startUpCheck = false;
    std::optional<std::string> file;
};

// Parses the arguments after Qt took its own; returns an error text, empty when they are fine.
std::string ParseProgramOptions(int argc, char** argv, ProgramOptions& options) {
    bool endOfOptions = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (!endOfOptions && arg == "--") {
            endOfOptions = true;
        } else if (!endOfOptions && arg == "--start-up-check") {
            options.startUpCheck = true;
        } else if (!endOfOptions && arg.size() > 1 && arg[0] == '-') {
            return "unknown option " + std::string(arg);
        } else if (options.file) {
            return "only one FILE may be given";
        } else {
            options.file = std::string(arg);
        }
    }
    return {};
}

// The program texts are the first data file the window reads; without them it cannot start.
// The window reports a failure in a message box, which nobody answers in a check.
bool ProgramTextsLoad() {
    int32_t status = zqf::LoadProgramText("zqf.dat");
    if (status > 0) return true;
    std::string message =
        zqf::Utf16ToUtf8(zqf::ProgramTextFailureMessage(status, zqf::ProgramTextPath("zqf.dat")));
    // The message breaks its lines with CR LF; on standard error each line gets the prefix.
    std::string out = "zqf: ";
    for (size_t i = 0; i < message.size(); ++i) {
        if (message[i] == '\r' || message[i] == '\n') {
            if (message[i] == '\r' && i + 1 < message.size() && message[i + 1] == '\n') ++i;
            out += "\nzqf: ";
        } else {
            out += message[i];
        }
    }
    std::fprintf(stderr, "%s\n", out.c_str());
    return false;
}

// A notice's lines as one line of standard error.
std::u16string OneLine(std::u16string text) {
    std::u16string line;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            if (!line.empty() && line.back() != u' ') line += u' ';
        } else {
            line += text[i];
        }
    }
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    zqf::AdaptToAddressSpaceLimit();
    for (int i = 1; i < argc && std::string_view(argv[i]) != "--"; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::fputs("zqf " ZQF_VERSION "\n", stdout);
            return 0;
        }
    }
    if (!HasDisplay()) {
        std::fputs(
            "zqf: no display found (DISPLAY and WAYLAND_DISPLAY are not set); "
            "use zqf-count to count words from the command line.\n",
            stderr);
        return 1;
    }
    zqf::QtApplication application(argc, argv);
    ProgramOptions options;
    if (std::string error = ParseProgramOptions(argc, argv, options); !error.empty()) {
        std::fprintf(stderr, "zqf: %s\nTry 'zqf --help' for more information.\n", error.c_str());
        return 2;
    }
    if (options.startUpCheck && !ProgramTextsLoad()) return 1;
    // The icon of the icon theme, else the one installed beside the data files (or copied there
    // in the build tree): share/icons beside share/zqf.
    application.SetWindowIcon(
        "zqf", zqf::JoinPath(zqf::ProgramFolder(), "../icons/hicolor/scalable/apps/zqf.svg"));
    zqf::frmMain window(application.Platform());
    // Nobody answers a box in a check: what the start-up could not restore goes to standard
    // error instead.
    window.blnQuietStartUp = options.startUpCheck;
    window.Load();
    if (options.startUpCheck) {
        if (!window.StartUpProblem().empty()) {
            std::fprintf(stderr, "zqf: %s\n",
                         zqf::Utf16ToUtf8(OneLine(window.StartUpProblem())).c_str());
        }
        application.Platform().ServePendingEvents();
        if (!window.Visible()) {
            std::fputs("zqf: the main window did not start\n", stderr);
            return 1;
        }
        std::printf("zqf: the main window started with %s\n",
                    zqf::ProgramTextPath("zqf.dat").c_str());
        return 0;
    }
    // The file given (by the desktop's file associations, for one) is named as the file dialog
    // names it. A relative name is taken in the folder the program was started in.
    if (options.file) {
        std::error_code error;
        std::filesystem::path path = std::filesystem::absolute(*options.file, error);
        window.NameInputFile(zqf::Utf8ToUtf16(error ? *options.file : path.string()));
    }
    return application.Run();
}
