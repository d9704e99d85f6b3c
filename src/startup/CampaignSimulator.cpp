/*
 * Plays runs of levels, each battle in a spawned game process, and files one record per level
 * reached. The save directory carries the profile both ways: before a battle the save is loaded
 * into the DataCenter singleton, shopped on and written back, and afterwards it is loaded again to
 * see what the battle earned. The outcome itself comes back as a JSON line in the process's
 * output. A fault, such as an unreadable save or an unfinished battle, stops all runs, while a
 * lost level ends only its own run.
 */
#include "startup/CampaignSimulator.h"

#include <json/json.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "profile/DataCenter.h"
#include "startup/CampaignShopper.h"
#include "startup/SpawnedProgram.h"
#include "startup/StartProfile.h"


namespace {

namespace fs = std::filesystem;

// A little past the clock limit, for the result screen's animation.
constexpr long frameLimit(float clockLimitSeconds) { return static_cast<long>(clockLimitSeconds * 60) + 600; }


// The battle's summary: the last line of its output that is a JSON object.
bool readSummary(const fs::path& output, Json::Value& summary) {
    // The line is picked by its opening text, so the summary must have mode as its first key with
    // no space before it. A file that cannot be opened leaves last empty, which reads as no
    // summary.
    std::ifstream in(output);
    std::string line, last;
    while (std::getline(in, line))
        if (line.rfind("{\"mode\"", 0) == 0) last = line;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    return !last.empty() && reader->parse(last.data(), last.data() + last.size(), &summary, &errors) &&
           summary.isObject();
}

}  // namespace

// Starts from empty records, so a second call does not add to the first. After a fault, the
// records filed so far stay readable.
bool CampaignSimulator::run() {
    records.clear();
    for (int run = 0; run < options.runs; ++run) {
        std::string pattern = (fs::temp_directory_path() / "hordefire-campaign-XXXXXX").string();
        // mkdtemp replaces the X's in place, so from here on pattern is the name of the real
        // directory.
        if (mkdtemp(pattern.data()) == nullptr) {
            std::fprintf(stderr, "simulate-campaign: no scratch directory for the saves\n");
            return false;
        }
        // The start profile has to be in the save before the first battle. A refused one skips the
        // play but still passes through the removal below.
        bool fault = !options.startProfile.empty() && !writeStartProfile(pattern);
        if (!fault) playRun(run, pattern, fault);
        // With an error code, a directory that cannot be removed does not throw and end the runs.
        std::error_code ignored;
        fs::remove_all(pattern, ignored);
        if (fault) return false;
    }
    return true;
}

std::vector<int> CampaignSimulator::modesToPlay() const {
    std::vector<int> modes;
    // Mode 2 gives 1 then 2 for a new player, but only 2 with a start profile; mode 1 gives just 1
    // either way.
    if (options.mode == 1 || options.startProfile.empty()) modes.push_back(1);
    if (options.mode != 1) modes.push_back(options.mode);
    return modes;
}

bool CampaignSimulator::playRun(int run, const std::string& saveDir, bool& fault) {
    for (int mode : modesToPlay()) {
        // Survive is one battle whatever the number of seasons, and it has no retries, so its only
        // failure is a fault.
        if (mode == kModeSurvive) {
            fault = !playSurvive(run, saveDir);
            return !fault;
        }
        for (int season = 1; season <= options.seasons; ++season)
            for (int level = 1; level <= kLevelsPerSeason; ++level)
                if (!playLevel(run, mode, season, level, saveDir, fault)) return false;
    }
    return true;
}

bool CampaignSimulator::playLevel(int run, int mode, int season, int level, const std::string& saveDir, bool& fault) {
    LevelRecord record;
    record.run = run;
    record.mode = mode;
    record.season = season;
    record.level = level;
    BattleResult result;
    // During a pass, tries equals the number of lost tries (0, 1, 2), which sets both the shopping
    // and the seed. It is raised only after the battle was played. A battle still running at its
    // limit is tried again like a lost one.
    while (record.tries < kTriesPerLevel && result.outcome != "won") {
        // The tries played so far were lost: the player prepares more for the next.
        if (!loadAndShop(saveDir, record.loadout, record.tries) ||
            !playBattle(run, mode, season, level, record.tries, saveDir, result)) {
            fault = true;
            return false;
        }
        ++record.tries;
    }
    record.stars = result.stars;
    // Filed before the outcome is judged, so the level that ends a run has its record too.
    if (!keepRecord(record, result, saveDir)) {
        fault = true;
        return false;
    }
    return record.won();
}

bool CampaignSimulator::playSurvive(int run, const std::string& saveDir) {
    LevelRecord record;
    record.run = run;
    record.mode = kModeSurvive;
    record.tries = 1;
    BattleResult result;
    if (!loadAndShop(saveDir, record.loadout) || !playBattle(run, kModeSurvive, 1, 1, 0, saveDir, result))
        return false;
    record.firstBossClock = result.firstBossClock;
    return keepRecord(record, result, saveDir);
}

bool CampaignSimulator::keepRecord(LevelRecord& record, const BattleResult& result, const std::string& saveDir) {
    record.outcome = result.outcome;
    record.clock = result.clock;
    record.kills = result.kills;
    std::string unused;
    // The battle ran in another process, so its awards are only visible after loading the save
    // again. The loadout goes to a throwaway string because the record must keep the one the
    // battle was played with.
    if (!loadAndShop(saveDir, unused)) return false;
    record.gold = DataCenter::getInstance()->getGold();
    record.diamonds = DataCenter::getInstance()->getDiamond();
    records.push_back(record);
    return true;
}

bool CampaignSimulator::loadSave(const std::string& saveDir) const {
    // The singletons outlive each battle and run, so the path is pointed at this save first and
    // then both stores are read again.
    FileUtils::getInstance()->setWritablePath(saveDir);
    UserDefault::getInstance()->reload();
    DataCenter* profile = DataCenter::getInstance();
    profile->initData();
    if (profile->getUnreadableSaves().empty()) return true;
    std::fprintf(stderr, "simulate-campaign: the save %s cannot be read\n", profile->getUnreadableSaves()[0].c_str());
    return false;
}

bool CampaignSimulator::writeSave(const std::string& saveDir) const {
    DataCenter::getInstance()->saveStatisticsData();  // the claimed rewards
    if (!DataCenter::getInstance()->saveHeroData(true)) {
        std::fprintf(stderr, "simulate-campaign: cannot write the save in %s\n", saveDir.c_str());
        return false;
    }
    // The next battle is a separate process and sees only what has reached the disk.
    UserDefault::getInstance()->flush();
    return true;
}

bool CampaignSimulator::writeStartProfile(const std::string& saveDir) const {
    // Loading the still empty scratch directory first keeps the previous run's profile out of this
    // one.
    if (!loadSave(saveDir)) return false;
    std::string error;
    if (!StartProfile::apply(options.startProfile, *DataCenter::getInstance(), error)) {
        std::fprintf(stderr, "simulate-campaign: %s\n", error.c_str());
        return false;
    }
    return writeSave(saveDir);
}

bool CampaignSimulator::loadAndShop(const std::string& saveDir, std::string& loadout, int lostTries) const {
    if (!loadSave(saveDir)) return false;
    CampaignShopper shopper(*DataCenter::getInstance());
    shopper.shop(lostTries);
    loadout = shopper.describeLoadout();
    return writeSave(saveDir);
}

// The seed's parts do not overlap: the level number runs up to 97, so its part stays at 97000 or
// below, under the 100000 of a retry, and up to 100 runs fit under the 1000 of a level. With seed
// 1, run 0, level 1-2 of mode 1 gives 2001, and its second try 102001.
bool CampaignSimulator::playBattle(int run, int mode, int season, int level, int attempt, const std::string& saveDir,
                                   BattleResult& result) const {
    // Every battle of every run its own seed, and a retry a different one.
    const long seed = options.seed + run + 1000L * ((mode - 1) * 48 + (season - 1) * 8 + level) + 100000L * attempt;
    const std::string battle = std::to_string(mode) + "," + std::to_string(season) + "," + std::to_string(level);
    const fs::path output = fs::path(saveDir) / "battle.txt";
    // The limit becomes a frame count at 60 frames a second plus 600: 72600 for a campaign battle,
    // 22200 for survive.
    const float clockLimit = mode == kModeSurvive ? kSurviveClockLimitSeconds : kClockLimitSeconds;
    std::vector<std::string> arguments = {options.gameBinary, "--headless", "--battle", battle, "--autoplay",
                                          "--seed", std::to_string(seed), "--frames",
                                          std::to_string(frameLimit(clockLimit)), "--save-dir", saveDir, "--summary"};
    if (!options.resDir.empty()) arguments.insert(arguments.end(), {"--res", options.resDir});
    const int code = SpawnedProgram::run(arguments, output);
    Json::Value summary;
    // A non-zero exit is a fault even if a summary was printed; a battle the player lost must
    // therefore still exit with 0.
    if (code != 0 || !readSummary(output, summary)) {
        std::fprintf(stderr, "simulate-campaign: the battle %s (seed %ld) did not finish (exit %d)\n", battle.c_str(),
                     seed, code);
        return false;
    }
    const std::string outcome = summary["outcome"].asString();
    // Words other than win and running, or a missing outcome, count as lost. Missing numbers read
    // as 0.
    result.outcome = outcome == "win" ? "won" : outcome == "running" ? "running" : "lost";
    result.clock = summary["clock"].asFloat();
    result.kills = summary["kills"].asInt();
    result.stars = summary["stars"].asInt();
    result.firstBossClock = summary["firstBossClock"].asFloat();
    return true;
}
