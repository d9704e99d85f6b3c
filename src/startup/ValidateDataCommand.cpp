/*
 * Picks a resource directory, points the game's file layer at it, runs the validator and turns the
 * faults into output and an exit code. The root must be set before the resources are prepared, and
 * both must be done before validation reads them.
 */
#include "startup/ValidateDataCommand.h"

#include <cstdio>
#include <filesystem>

#include "data/DataValidator.h"
#include "engine/FileUtils.h"
#include "startup/GameApplication.h"

namespace {
constexpr size_t kFaultsShown = 20;

std::string builtResources() {
    std::error_code error;
    // /proc/self/exe is a link to the running binary, so the result does not depend on the working
    // directory. If it can't be resolved, "res" in the working directory is used.
    std::filesystem::path binary = std::filesystem::canonical("/proc/self/exe", error);
    return error ? std::string("res") : (binary.parent_path() / "res").string();
}
}  // namespace

int runValidateData(const std::string& resDir) {
    std::string root = resDir.empty() ? builtResources() : resDir;
    std::error_code error;
    // The error_code form doesn't throw, so a path that is missing or can't be read also ends in
    // this message.
    if (!std::filesystem::is_directory(root, error)) {
        std::fprintf(stderr, "validate-data: %s is not a directory\n", root.c_str());
        return 1;
    }
    FileUtils::getInstance()->setResourceRoot(root);
    GameApplication::prepareResources();  // the files may ship encrypted, as the game reads them
    std::vector<DataFault> faults = DataValidator().validate();
    if (faults.empty()) {
        std::printf("validate-data: %s: every table, layout, atlas, image, font and sound checks out\n", root.c_str());
        return 0;
    }
    // With 23 faults, 20 are printed and the last line says 3 more; with exactly 20 there is no
    // such line.
    for (size_t i = 0; i < faults.size() && i < kFaultsShown; ++i)
        std::fprintf(stderr, "validate-data: %s\n", faults[i].describe().c_str());
    if (faults.size() > kFaultsShown)
        std::fprintf(stderr, "validate-data: ... and %zu more\n", faults.size() - kFaultsShown);
    return 1;
}
