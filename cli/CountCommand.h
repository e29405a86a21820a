// zqf-count: counts the words of one input, or of many files into one list, with the same core,
// rules and notices as the window, and lists them on standard output or into an output file.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace zqf {

struct CountCommandEnvironment {
    // Standard error is a terminal: the progress bar is drawn there.
    bool stderrIsTerminal = false;
    // Its width, for the progress line of a count of several files.
    int terminalColumns = 80;
    // Standard input is a regular file read from its start (zqf-count - < FILE): a path that
    // names it ("/proc/self/fd/0"), so that it is counted as that file is (split across cores,
    // its changes seen), still without a copy; empty for a pipe, a terminal or a test's text.
    std::string standardInputFile;
    // Standard input is a terminal: with no INPUT that is a usage error; otherwise standard
    // input is counted, as wc and sort do.
    bool stdinIsTerminal = true;
    // The most distinct words the count's table may take, 0 for no limit other than memory:
    // tests stand for memory running out with it.
    int64_t tableWordLimit = 0;
};

// Runs the command with argv[1..]. Returns the exit status: 0 listed, 1 input refused or the
// count failed, 2 usage error.
int RunCountCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                    std::ostream& err, const CountCommandEnvironment& environment = {});

}  // namespace zqf
