// The web-address opener and its failure message.
#include "services/OpenWebAddress.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

#include "services/CodePage.h"
#include "services/TextFunctions.h"

// Launches an address through a replaceable opener and turns a failed launch into a message box.
// OpenWebAddress calls whichever opener is stored, by default the one that spawns xdg-open and
// waits for it, and passes the launch code on to ReportWebAddressLaunch. The stored opener is the
// one piece of shared state, and a replacement holds for later calls until another is set. Both
// halves agree on one rule: a code above 32 means success.
extern char** environ;

namespace zqf {
namespace {

constexpr int kLaunched = 42;
constexpr int kNotFound = 2;
constexpr int kOutOfMemory = 8;
constexpr int kNoAssociation = 31;

WebAddressOpener& Opener() {
    // Built on first use and handed out by reference, so SetWebAddressOpener can assign through
    // it.
    static WebAddressOpener opener = OpenWithXdgOpen;
    return opener;
}

std::u16string LowerCaseExtension(const std::u16string& address) {
    size_t dot = address.find_last_of(u'.');
    std::u16string extension = dot == std::u16string::npos ? u"" : address.substr(dot + 1);
    for (char16_t& c : extension) {
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return extension;
}

}  // namespace

void SetWebAddressOpener(WebAddressOpener opener) {
    Opener() = opener ? std::move(opener) : WebAddressOpener(OpenWithXdgOpen);
}

int OpenWithXdgOpen(const std::string& address) {
    // The address is one argument of its own, never parsed by a shell.
    std::string program = "xdg-open";
    // A copy, because argv needs writable char pointers; both strings must outlive the spawn call.
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // The program is looked up on PATH, and the child gets this process's environment. The error
    // number is the return value, so errno isn't read here.
    int spawned = ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (spawned != 0) return spawned == ENOMEM ? kOutOfMemory : kNoAssociation;
    int status = 0;
    // Blocks until the child ends and also reaps it. A signal can interrupt the wait, which is
    // then simply taken up again.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return kNotFound;
    }
    // A child ended by a signal has no exit status to map.
    if (!WIFEXITED(status)) return kNotFound;
    return LaunchCodeOfXdgOpenStatus(WEXITSTATUS(status));
}

int LaunchCodeOfXdgOpenStatus(int exitStatus) {
    switch (exitStatus) {
        case 0:
            return kLaunched;
        case 3:  // a required tool is missing
        case 4:  // the action failed: nothing could open it
            return kNoAssociation;
        case 127:  // xdg-open itself is missing
            return kNoAssociation;
        // Statuses not named here land in this case too, so an unknown one still reports a
        // failure.
        default:  // 1 bad arguments, 2 file not found
            return kNotFound;
    }
}

void OpenWebAddress(const std::u16string& address, MessageBoxService& messages) {
    ReportWebAddressLaunch(Opener()(Utf16ToUtf8(address)), address, messages);
}

void ReportWebAddressLaunch(int code, const std::u16string& address, MessageBoxService& messages) {
    if (code > 32) return;
    std::u16string text = u"Error launching web browser, error code = " + DecimalText(code) + u".";
    // A web address has no file extension to speak of: the notice names the address.
    const bool webAddress =
        address.find(u"://") != std::u16string::npos && address.compare(0, 7, u"file://") != 0;
    if (webAddress) {
        text += u"\r\n\r\nNo program could open the address " + address + u".";
        if (code == kOutOfMemory) text += u"\r\n\r\nOut of memory.";
        if (code == kNotFound) text += u"\r\n\r\nPlease try once more.";
    } else if (code == kNoAssociation) {
        text += u"\r\n\r\nFile extension '" + LowerCaseExtension(address) +
                u"' is not associated with any application program.";
    } else if (code == kOutOfMemory) {
        text += u"\r\n\r\nOut of memory.";
    } else if (code == kNotFound) {
        text += u"\r\n\r\nPlease try once more.";
    }
    messages.Show(text, MsgIcon::Exclamation, MsgButtons::OK, u"Cannot launch web browser");
}

}  // namespace zqf
