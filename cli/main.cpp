// zqf-count's entry point: hands the arguments and the standard streams to the command.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "cli/CountCommand.h"

int main(int argc, char** argv) {
    // A closed pipe makes writes fail instead of killing the process, so the listing can end
    // quietly.
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    return zqf::RunCountCommand(args, std::cin, std::cout, std::cerr);
}
