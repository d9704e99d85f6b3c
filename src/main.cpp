#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "profile/ProfileReport.h"
#include "startup/CommandLine.h"

namespace {
// The built resources sit beside the binary unless --res names others.
std::string resourceRoot(const CommandLine& commandLine) {
    if (!commandLine.resDir.empty()) return commandLine.resDir;
    std::error_code error;
    std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("res") : (binary.parent_path() / "res").string();
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto commandLine = CommandLine::parse(args, error);
    if (!commandLine) {
        std::fprintf(stderr, "hordefire: %s\n", error.c_str());
        return 2;
    }
    if (commandLine->command == CommandLine::Command::ProfileShow) {
        FileUtils::getInstance()->setResourceRoot(resourceRoot(*commandLine));
        std::string json = ProfileReport::show(commandLine->saveDir);
        if (json.empty()) {
            std::fprintf(stderr, "hordefire: no scratch directory for reading the profile\n");
            return 1;
        }
        std::printf("%s\n", json.c_str());
        return 0;
    }
    // The frame loop comes with the engine core.
    return 0;
}
