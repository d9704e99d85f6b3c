/*
 * Turns the command line into one of four runs: playing the game, printing a profile, validating
 * data or simulating the campaign. main() parses and dispatches, and the value each command
 * returns becomes the exit code. A played session first settles its replay, recorder, seed and
 * options, then hands a GameApplication built from gameSteps() to a window or headless host. Those
 * steps are callbacks that reach the profile, scenes and audio through shared singletons. Settings
 * are therefore in place before the application is constructed.
 */
#include <algorithm>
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
#include "dialogs/PopGetItem.h"
#include "dialogs/TipDialogue.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessHost.h"
#include "engine/InputRecorder.h"
#include "engine/InputReplay.h"
#include "engine/Scene.h"
#include "engine/WindowHost.h"
#include "data/ReadString.h"
#include "profile/ProfileReport.h"
#include "scenes/BulletinScene.h"
#include "scenes/ResultScene.h"
#include "scenes/SceneTable.h"
#include "startup/AndroidInterface.h"
#include "startup/ServiceRequest.h"
#include "startup/CampaignReport.h"
#include "startup/CampaignSimulator.h"
#include "startup/CommandLine.h"
#include "startup/GameApplication.h"
#include "startup/TalkingDataHelper.h"
#include "startup/ValidateDataCommand.h"

namespace {

// The built resources sit beside the binary (build/res).
std::string defaultResourceDir(const char* argv0) {
    // The link names the running binary even when it was started through PATH or from another
    // directory. Only if it can't be resolved is argv[0] used, taken relative to the current
    // directory. The error_code overloads report a failure instead of throwing.
    std::error_code error;
    std::filesystem::path binary = std::filesystem::canonical("/proc/self/exe", error);
    if (error) binary = std::filesystem::absolute(argv0, error);
    return (binary.parent_path() / "res").string();
}

// Applies the two directory choices of a played session. Without a resource directory the one
// beside the binary is used; without a save directory the writable path is left as FileUtils has
// it.
void applyResourceAndSaveOptions(const CommandLine& options, const char* argv0) {
    FileUtils* files = FileUtils::getInstance();
    files->addSearchPath(options.resDir.empty() ? defaultResourceDir(argv0) : options.resDir);
    if (!options.saveDir.empty()) files->setWritablePath(options.saveDir);
}

// What the profile found wrong with the saves, told once as the first screen opens (over the help
// pages a first battle opens with).
void showStartupNotices(Scene* first) {
    // All notices are joined into one text, a line break between two of them, so the player gets a
    // single dialog. With no notices nothing is added to the scene.
    std::string text;
    for (const std::string& notice : DataCenter::getInstance()->takeStartupNotices())
        text += (text.empty() ? "" : "\n") + notice;
    if (text.empty()) return;
    if (TipDialogue* tip = TipDialogue::create(text)) first->addChild(tip, TipDialogue::kZOrder + 1);
}

// The scene asked for with --scene, the battle asked for with --battle, else the bulletin.
Scene* openFirstScene(const std::optional<CommandLine::BattleChoice>& chosenBattle, const std::string& sceneName) {
    // A scene name wins over a battle when both are given. A null result is passed on to the
    // caller after the message on stderr.
    if (!sceneName.empty()) {
        Scene* first = SceneTable::create(sceneName);
        if (first == nullptr) std::fprintf(stderr, "hordefire: the scene %s could not be built\n", sceneName.c_str());
        return first;
    }
    if (!chosenBattle) return BulletinScene::scene();
    const CommandLine::BattleChoice& battle = *chosenBattle;
    // GameScene::scene() takes no arguments: the chosen battle reaches it through these DataCenter
    // fields, so they have to be set before the call.
    DataCenter* data = DataCenter::getInstance();
    data->currMode = battle.mode;
    data->currSeason = battle.season;
    data->currLevel = battle.level;
    Scene* first = GameScene::scene();
    if (first == nullptr) std::fprintf(stderr, "hordefire: the battle screen could not be built\n");
    return first;
}

// The launch steps that need the game's own subsystems.
GameApplication::Steps gameSteps(const CommandLine& options) {
    // Fills in the callbacks only; nothing in them runs here. play() passes the result to
    // GameApplication.
    GameApplication::Steps steps;
    steps.buildProfile = [] {
        DataCenter* data = DataCenter::getInstance();
        data->initData();
        data->getCurrLanguage();
        // The string file's second column is Chinese.
        ReadString::languageConfig = AndroidInterface::getInstance()->isZh() ? 1 : 0;
        TipDialogue::registerAsToast();
        PopGetItem::registerAsGetItemPop();
        GameDialogs::install();
        SceneTable::install();
        // The source is a function rather than a stored state, so each call reads the mode,
        // season, level and rank as they are at that moment.
        TalkingDataHelper::getInstance()->setStateSource([] {
            DataCenter* profile = DataCenter::getInstance();
            return TalkingDataHelper::PlayState{profile->currMode, profile->currSeason, profile->currLevel,
                                                profile->getHeroData().rank};
        });
    };
    // Copied out so that the callback holds its own values and doesn't depend on how long the
    // options reference stays valid.
    std::optional<CommandLine::BattleChoice> chosenBattle = options.battle;
    std::string sceneName = options.sceneName;
    steps.firstScene = [chosenBattle, sceneName]() -> Scene* {
        Scene* first = openFirstScene(chosenBattle, sceneName);
        // Taking the notices waits for a scene that can show them; if none could be built they are
        // left untaken.
        if (first != nullptr) showStartupNotices(first);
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
        // A battle left half-way (or before its result settled it) gives its loaded rounds back to
        // the stock; outside a battle every magazine is empty already. What was bought or given stays.
        data->getHeroData().restoreClips();
        // The clips were changed directly on the hero data, so the flag is raised by hand, before
        // saveSession() runs.
        data->heroChanged = true;
        data->saveSession();
    };
    steps.pauseMusic = [] { AudioPlayer::getInstance()->pauseBackgroundMusic(); };
    steps.resumeMusic = [] { AudioPlayer::getInstance()->resumeBackgroundMusic(); };
    return steps;
}

// The seed of a recording made without --seed.
long momentSeed() { return long(std::time(nullptr)) ^ (long(getpid()) << 16); }

// What decides where a session starts and who plays it, as arguments: a recording keeps them.
std::vector<std::string> launchArguments(const CommandLine& options) {
    // The strings must stay in the form CommandLine::parse() accepts, because takeLaunchFrom()
    // parses them again on replay. Mode 1, season 2, level 3 with autoplay becomes "--battle",
    // "1,2,3", "--autoplay".
    std::vector<std::string> arguments;
    if (options.battle) {
        const CommandLine::BattleChoice& battle = *options.battle;
        arguments = {"--battle", std::to_string(battle.mode) + "," + std::to_string(battle.season) + "," +
                                     std::to_string(battle.level)};
    }
    if (!options.sceneName.empty()) arguments.insert(arguments.end(), {"--scene", options.sceneName});
    if (options.autoplay) arguments.push_back("--autoplay");
    return arguments;
}

// A replay starts where its recording did, unless the command line says otherwise.
bool takeLaunchFrom(const InputReplay& replay, CommandLine& options) {
    // A battle or scene on the command line keeps the whole recorded launch line out, its autoplay
    // included. A recording without launch arguments changes nothing and still counts as success.
    if (options.battle || !options.sceneName.empty() || replay.getLaunchArguments().empty()) return true;
    std::string error;
    auto recorded = CommandLine::parse(replay.getLaunchArguments(), error);
    if (!recorded) {
        std::fprintf(stderr, "hordefire: the recording's launch line: %s\n", error.c_str());
        return false;
    }
    options.battle = recorded->battle;
    options.sceneName = recorded->sceneName;
    // Either side can switch autoplay on; the command line can't switch off what the recording
    // asks for.
    options.autoplay = options.autoplay || recorded->autoplay;
    return true;
}

// Runs one session and returns the host's code, or 2 when the replay, the scene name or the
// recording file is refused before anything starts. The options are taken by value because a
// replay may rewrite them.
int play(CommandLine options, const char* argv0) {
    // The host gets plain pointers to these two, so they are declared outside the block that runs
    // the application and outlive it.
    InputReplay replay;
    InputRecorder recorder;
    std::optional<long> seed = options.seed;
    if (!options.replayPath.empty()) {
        std::string error;
        if (!replay.load(options.replayPath, error)) {
            std::fprintf(stderr, "hordefire: %s\n", error.c_str());
            return 2;
        }
        if (!takeLaunchFrom(replay, options)) return 2;
        seed = replay.getSeed();  // the recording's own, so that it plays out as it did
    }
    // Checked after the replay has been read, so a scene name that came from the recording is
    // tested as well as a typed one.
    if (!options.sceneName.empty() && !SceneTable::has(options.sceneName)) {
        std::fprintf(stderr, "hordefire: no scene named '%s' (see README for the names)\n", options.sceneName.c_str());
        return 2;
    }
    if (!options.servicesUrl.empty()) ServiceRequest::setServicesUrl(options.servicesUrl);
    if (!options.recordPath.empty()) {
        // A recording has to store a seed, so one is made up when neither --seed nor a replay gave
        // it. Recording during a replay keeps the replay's seed and, through the updated options,
        // its starting point.
        if (!seed) seed = momentSeed();
        std::string error;
        if (!recorder.open(options.recordPath, *seed, launchArguments(options), error)) {
            std::fprintf(stderr, "hordefire: %s\n", error.c_str());
            return 2;
        }
    }
    // Seeds the drand48 family with the same number that the recorder was given. A plain session
    // without a seed skips this.
    if (seed) srand48(*seed);
    applyResourceAndSaveOptions(options, argv0);
    AudioEngine::getInstance()->setVerbose(options.verbose);
    GameScene::setAutopilotEnabled(options.autoplay);
    BattleSummary summary;
    if (options.summary) summary.start();
    // A machine's run is over once the result has been written.
    ResultScene::setListener([&summary, headless = options.headless](const ResultScene& result, ResultScene::Stage stage) {
        summary.setResult(result.getAwards().stars, result.getAwards().firstClear);
        if (headless && stage == ResultScene::Stage::Settled) Director::getInstance()->end();
    });

    int code = 0;
    {
        // The inner block destroys the application while the summary, recorder and replay it
        // worked with still exist.
        GameApplication application(options.headless, gameSteps(options));
        HostOptions host;
        // A negative count stands for no limit, which the replay branch below relies on.
        host.maxFrames = options.frames ? *options.frames : -1;
        host.screenshotPath = options.screenshotPath;
        // An explicit window size turns the remembering off.
        host.rememberWindow = !options.windowSize;
        if (options.windowSize) {
            host.frameWidth = options.windowSize->first;
            host.frameHeight = options.windowSize->second;
        }
        if (!options.recordPath.empty()) host.recorder = &recorder;
        if (!options.replayPath.empty()) {
            host.replay = &replay;
            // The shorter limit wins. With a recording that ends at frame 300, --frames 500 stops
            // at 300, --frames 100 stops at 100, and no --frames stops at 300.
            host.maxFrames = host.maxFrames < 0 ? replay.getEndFrame() : std::min(host.maxFrames, replay.getEndFrame());
        }
        code = options.headless ? HeadlessHost::run(application, host) : WindowHost::run(application, host);
        if (options.summary) std::printf("%s\n", summary.toJson().c_str());
    }
    // The listener refers to the local summary, so it must not stay registered once this function
    // is left.
    ResultScene::setListener(nullptr);
    return code;
}

// Reads the saves of --save-dir (or the default directory) without changing them.
int profileShow(const CommandLine& options, const char* argv0) {
    // The save directory goes straight to ProfileReport and isn't made the writable path, unlike
    // in a played session.
    FileUtils::getInstance()->setResourceRoot(options.resDir.empty() ? defaultResourceDir(argv0) : options.resDir);
    GameApplication::prepareResources();
    ProfileReport::Shown shown = ProfileReport::show(options.saveDir);
    // One unreadable save is enough to hold back the whole JSON: each such path is named on stderr
    // and the exit code is 1.
    if (!shown.unreadable.empty()) {
        for (const std::string& path : shown.unreadable)
            std::fprintf(stderr, "hordefire: the save %s cannot be read\n", path.c_str());
        return 1;
    }
    std::printf("%s\n", shown.json.c_str());
    return 0;
}

// The resource directory is passed on even when empty; the directory beside the binary isn't
// filled in here.
int validateData(const CommandLine& options) { return runValidateData(options.resDir); }

// Plays the campaign through with the autopilot and writes its tables and chart; 0 when every level
// played was won and every survive battle met a boss, 1 when not or a battle could not be played.
int simulateCampaign(const CommandLine& options, const char* argv0) {
    std::error_code error;
    CampaignSimulator::Options simulation;
    // A fixed default rather than a momentary one, so that runs without --seed share the same
    // seed.
    simulation.seed = options.seed.value_or(1);
    simulation.mode = options.simulateMode;
    simulation.runs = options.runs;
    simulation.seasons = options.seasons;
    simulation.outDir = options.outDir;
    if (!options.startProfile.empty())
        simulation.startProfile = std::filesystem::absolute(options.startProfile, error).string();
    simulation.resDir = std::filesystem::absolute(options.resDir.empty() ? defaultResourceDir(argv0) : options.resDir, error).string();
    // Gives the simulator the path of this same executable.
    simulation.gameBinary = std::filesystem::canonical("/proc/self/exe", error).string();
    FileUtils::getInstance()->setResourceRoot(simulation.resDir);
    GameApplication::prepareResources();
    CampaignSimulator simulator(simulation);
    const bool played = simulator.run();
    // A run that broke off after some battles still gets its report written, but the last line
    // then returns 1 whatever the records say.
    if (!played && simulator.getRecords().empty()) return 1;  // nothing was played to report on
    CampaignReport report(simulator.getRecords(), simulation);
    if (!report.write()) return 1;
    std::printf("%s\n", report.summaryLine().c_str());
    const auto& records = simulator.getRecords();
    const bool allMet = std::all_of(records.begin(), records.end(), [](const auto& r) { return r.metGoal(); });
    return played && allMet ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // The program name is left out of the parsed arguments and passed separately, as the fallback
    // for finding the resources.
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
        case CommandLine::Command::SimulateCampaign: return simulateCampaign(*commandLine, argv[0]);
    }
    // Reached only by a command the switch has no case for; it ends with the same code as a
    // command line that can't be parsed.
    return 2;
}
