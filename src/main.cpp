#include <cstdio>
#include <string>
#include <vector>

#include "startup/CommandLine.h"
#include "startup/ValidateDataCommand.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto commandLine = CommandLine::parse(args, error);
    if (!commandLine) {
        std::fprintf(stderr, "hordefire: %s\n", error.c_str());
        return 2;
    }
    if (commandLine->command == CommandLine::Command::ValidateData) return runValidateData(commandLine->resDir);
    // The frame loop comes with the engine core.
    return 0;
}
