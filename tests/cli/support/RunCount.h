// Test helper: zqf-count run in-process with the given arguments, standard input and environment,
// its exit status and what it wrote to standard output and standard error.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/CountCommand.h"

namespace zqf {

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

inline RunResult RunCount(const std::vector<std::string>& args, const std::string& input = {},
                          const CountCommandEnvironment& environment = {}) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    RunResult result;
    result.status = RunCountCommand(args, in, out, err, environment);
    result.out = out.str();
    result.err = err.str();
    return result;
}

}  // namespace zqf
