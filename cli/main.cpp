// zqf-count's entry point: hands the arguments and the standard streams to the command.
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "cli/CountCommand.h"
#include "cli/DescriptorStreamBuffer.h"
#include "cli/SignalCleanup.h"
#include "services/AddressSpaceLimit.h"
#include "services/TemporaryPaths.h"

int main(int argc, char** argv) {
    zqf::AdaptToAddressSpaceLimit();
    zqf::EndCleanlyOnSignals();
    // What runs that could not clean up (ended by SIGKILL, a crash) left under $TMPDIR.
    zqf::SweepLeftoverTemporaryFolders();
    // A closed pipe makes writes fail instead of killing the process, so the listing can end
    // quietly.
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    zqf::CountCommandEnvironment environment;
    environment.stderrIsTerminal = isatty(STDERR_FILENO) == 1;
    environment.stdinIsTerminal = isatty(STDIN_FILENO) == 1;
    if (winsize size{}; environment.stderrIsTerminal &&
                        ::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
        environment.terminalColumns = size.ws_col;
    }
    // A regular file on standard input, not yet read from, is counted as that file.
    if (struct stat input{}; ::fstat(STDIN_FILENO, &input) == 0 && S_ISREG(input.st_mode) &&
                             ::lseek(STDIN_FILENO, 0, SEEK_CUR) == 0) {
        environment.standardInputFile = "/proc/self/fd/0";
    }
    std::ios::sync_with_stdio(false);
    // Own buffers over the descriptors, so that a failed write tells why.
    zqf::DescriptorStreamBuffer outBuffer(STDOUT_FILENO);
    zqf::DescriptorStreamBuffer errBuffer(STDERR_FILENO, 4096);
    std::ostream out(&outBuffer);
    std::ostream err(&errBuffer);
    return zqf::RunCountCommand(args, std::cin, out, err, environment);
}
