#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "battle/BattleSummary.h"
#include "battle/GameScene.h"
#include "combat/AudioPlayer.h"
#include "profile/DataCenter.h"
#include "dialogs/GameDialogs.h"
#include "dialogs/TipDialogue.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessHost.h"
#include "engine/InputRecorder.h"
#include "engine/InputReplay.h"
#include "engine/Scene.h"
#include "engine/WindowHost.h"
#include "profile/ProfileReport.h"
#include "startup/CommandLine.h"
#include "startup/GameApplication.h"
#include "startup/TalkingDataHelper.h"
#include "startup/ValidateDataCommand.h"

namespace {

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

// The launch steps that need the game's own subsystems.
GameApplication::Steps gameSteps(const CommandLine& options) {
    GameApplication::Steps steps;
    steps.buildProfile = [] {
        DataCenter* data = DataCenter::getInstance();
        data->initData();
        data->getCurrLanguage();
        TipDialogue::registerAsToast();
        GameDialogs::install();
        TalkingDataHelper::getInstance()->setStateSource([] {
            DataCenter* profile = DataCenter::getInstance();
            return TalkingDataHelper::PlayState{profile->currMode, profile->currSeason, profile->currLevel,
                                                profile->getHeroData().rank};
        });
    };
    // Until the menus exist, the game opens campaign season 1 level 1.
    CommandLine::BattleChoice battle = options.battle.value_or(CommandLine::BattleChoice{});
    steps.firstScene = [battle] {
        DataCenter* data = DataCenter::getInstance();
        data->currMode = battle.mode;
        data->currSeason = battle.season;
        data->currLevel = battle.level;
        Scene* first = GameScene::scene();
        if (first == nullptr) std::fprintf(stderr, "hordefire: the battle screen could not be built\n");
        return first;
    };
    steps.enterBackground = [] {
        // The player comes back to a paused battle.
        if (GameScene* battleScene = GameScene::running()) battleScene->touchPause();
        DataCenter::getInstance()->enterBg();
        DataCenter::getInstance()->saveHeroData(false);
    };
    steps.enterForeground = [] { DataCenter::getInstance()->enterFg(); };
    steps.terminate = [] {
        DataCenter* data = DataCenter::getInstance();
        // A battle left half-way (or ended with no result scene to settle it) gives its loaded
        // rounds back to the stock; what was bought or given in it stays.
        if (GameScene::running() != nullptr) data->getHeroData().restoreClips();
        data->saveHeroData(true);
    };
    steps.pauseMusic = [] { AudioPlayer::getInstance()->pauseBackgroundMusic(); };
    steps.resumeMusic = [] { AudioPlayer::getInstance()->resumeBackgroundMusic(); };
    return steps;
}

// The seed of a recording made without --seed.
long momentSeed() { return long(std::time(nullptr)) ^ (long(getpid()) << 16); }

int play(const CommandLine& options, const char* argv0) {
    InputReplay replay;
    InputRecorder recorder;
    std::optional<long> seed = options.seed;
    if (!options.replayPath.empty()) {
        std::string error;
        if (!replay.load(options.replayPath, error)) {
            std::fprintf(stderr, "hordefire: %s\n", error.c_str());
            return 2;
        }
        seed = replay.getSeed();  // the recording's own, so that it plays out as it did
    }
    if (!options.recordPath.empty()) {
        if (!seed) seed = momentSeed();
        std::string error;
        if (!recorder.open(options.recordPath, *seed, error)) {
            std::fprintf(stderr, "hordefire: %s\n", error.c_str());
            return 2;
        }
    }
    if (seed) srand48(*seed);
    applyResourceAndSaveOptions(options, argv0);
    AudioEngine::getInstance()->setVerbose(options.verbose);
    GameScene::setAutopilotEnabled(options.autoplay);
    // A machine's run is over when its battle is; a player gets the battle again.
    if (options.headless) GameScene::setResultOpener([](int) { Director::getInstance()->end(); });
    BattleSummary summary;
    if (options.summary) summary.start();

    int code = 0;
    {
        GameApplication application(options.headless, gameSteps(options));
        HostOptions host;
        host.maxFrames = options.frames ? *options.frames : -1;
        host.screenshotPath = options.screenshotPath;
        host.rememberWindow = true;
        if (!options.recordPath.empty()) host.recorder = &recorder;
        if (!options.replayPath.empty()) {
            host.replay = &replay;
            host.maxFrames = host.maxFrames < 0 ? replay.getEndFrame() : std::min(host.maxFrames, replay.getEndFrame());
        }
        code = options.headless ? HeadlessHost::run(application, host) : WindowHost::run(application, host);
        if (options.summary) std::printf("%s\n", summary.toJson().c_str());
    }
    return code;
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
