#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessHost.h"
#include "engine/Scene.h"
#include "engine/TestCardScene.h"
#include "engine/WindowHost.h"
#include "profile/ProfileReport.h"
#include "startup/CommandLine.h"
#include "startup/ValidateDataCommand.h"

namespace {

// Stands in for the game's application object until the start-up code brings its own.
class PlaceholderApplication : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director* director = Director::getInstance();
        director->setDesignResolutionSize(800, 480, Director::policyForFrameSize(director->getFrameSize()));
        director->setAnimationInterval(1.0 / 60);
        director->runWithScene(TestCardScene::create());
        return true;
    }
    void applicationDidEnterBackground() override { Director::getInstance()->stopAnimation(); }
    void applicationWillEnterForeground() override { Director::getInstance()->startAnimation(); }
};

// The built resources sit beside the binary (build/res).
std::string defaultResourceDir(const char* argv0) {
    std::error_code error;
    std::filesystem::path binary = std::filesystem::canonical("/proc/self/exe", error);
    if (error) binary = std::filesystem::absolute(argv0, error);
    return (binary.parent_path() / "res").string();
}

void applyResourceAndSaveOptions(const CommandLine& options, const char* argv0) {
    FileUtils* files = FileUtils::getInstance();
    files->addSearchPath(options.resDir.empty() ? defaultResourceDir(argv0) : options.resDir);
    if (!options.saveDir.empty()) files->setWritablePath(options.saveDir);
}

int play(const CommandLine& options, const char* argv0) {
    if (options.seed) srand48(*options.seed);
    applyResourceAndSaveOptions(options, argv0);
    PlaceholderApplication application;
    HostOptions host;
    host.maxFrames = options.frames ? *options.frames : -1;
    host.screenshotPath = options.screenshotPath;
    return options.headless ? HeadlessHost::run(application, host) : WindowHost::run(application, host);
}

// Reads the saves of --save-dir (or the default directory) without changing them.
int profileShow(const CommandLine& options, const char* argv0) {
    FileUtils::getInstance()->setResourceRoot(options.resDir.empty() ? defaultResourceDir(argv0) : options.resDir);
    std::string json = ProfileReport::show(options.saveDir);
    if (json.empty()) {
        std::fprintf(stderr, "hordefire: no scratch directory for reading the profile\n");
        return 1;
    }
    std::printf("%s\n", json.c_str());
    return 0;
}

int validateData(const CommandLine& options) { return runValidateData(options.resDir); }

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto commandLine = CommandLine::parse(args, error);
    if (!commandLine) {
        std::fprintf(stderr, "hordefire: %s\n", error.c_str());
        return 2;
    }
    switch (commandLine->command) {
        case CommandLine::Command::Play: return play(*commandLine, argv[0]);
        case CommandLine::Command::ProfileShow: return profileShow(*commandLine, argv[0]);
        case CommandLine::Command::ValidateData: return validateData(*commandLine);
    }
    return 2;
}
