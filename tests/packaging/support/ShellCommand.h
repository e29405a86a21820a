// Test helper: runs a shell command line and collects its exit status, standard output and
// standard error, as a user at a terminal would see them.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/TempFolder.h"

namespace zqf {

struct ShellCommandResult {
    int status = -1;  // the exit status; -1 when the command did not end normally
    std::string out;
    std::string err;
};

// Quotes a word for sh.
inline std::string ShellQuoted(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

inline ShellCommandResult RunShellCommand(const std::string& commandLine) {
    TempFolder scratch;
    std::string errPath = scratch.File("stderr");
    ShellCommandResult result;
    std::string line = "(" + commandLine + ") 2>" + ShellQuoted(errPath) + " </dev/null";
    FILE* pipe = ::popen(line.c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, got);
    int wait = ::pclose(pipe);
    result.status = wait != -1 && WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    result.err = ReadWholeFile(errPath);
    return result;
}

// Whether a program of that name is on the PATH.
inline bool ProgramOnPath(const std::string& name) {
    return RunShellCommand("command -v " + ShellQuoted(name)).status == 0;
}

}  // namespace zqf
