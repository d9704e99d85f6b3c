/*
 * Checks the game's data files against what the code expects and gathers every fault instead of
 * stopping at the first. validate loads the tables and then the texts, and the checks that follow
 * read these two shared members and append to `faults_`. Each check tolerates missing data, so one
 * bad file does not keep the others from being examined. Rows reported missing by one check are
 * skipped by later ones where a second report would only repeat it.
 */
#include "data/DataValidator.h"

#include <cmath>
#include <set>

#include "data/GameTextKeys.h"
#include "data/HeroDataLoader.h"
#include "data/ResourceValidator.h"
#include "data/TextFormatter.h"
#include "data/WaveData.h"
#include "engine/FileUtils.h"

namespace {
const char* const kStringFile = "data/userData.json";

// Rows the code reads without looking first.
const int kRequiredGuns[] = {1,  11, 20, 21, 22, 40, 41, 42, 43, 44, 45, 46,
                             47, 61, 69, 70, 80, 81, 82, 83, 84, 85, 86, 87};
const int kRequiredItems[] = {1, 3, 4};
// Every enemy id the enemy factory can make (80 is the TD formation leader).
const std::set<int> kEnemyFactoryIds = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 20, 25, 30, 35,
                                        40, 45, 46, 50, 51, 55, 56, 60, 61, 65, 66, 70, 71, 80};
// Gun categories the armory lists.
const int kArmoryGunTypes[] = {2, 3, 5};
// Day 8 is the substitute for the day-7 reward, so it needs a row as well.
const int kSignInDays = 8;
const int kOnlineRewards = 5;
const int kLuckyRolls = 25;
const int kStarSteps[] = {8, 16, 24};
const int kFirstRewardType = 1;
const int kLastRewardType = 12;
const char* const kConfigKeys[] = {"goldModeCost",   "goldModeRasieCostEveryTime", "goldModeMaxCost",
                                   "goldModeFactor", "fallItemInterval",           "fallGoldMinValue",
                                   "fallGoldMaxNum"};
constexpr double kRateTolerance = 1e-3;

std::string row(const char* name, int key) { return std::string(name) + " " + std::to_string(key); }

// The switch has no default, which lets a compiler warn when a new kind is not handled; the last
// return covers values outside the enum.
const char* kindName(TextFormatter::Kind kind) {
    switch (kind) {
        case TextFormatter::Kind::Integer: return "%d";
        case TextFormatter::Kind::Real: return "%f";
        case TextFormatter::Kind::Text: return "%s";
    }
    return "?";
}

// Joins the kinds in order, such as "%d %s"; an empty list reads "none" so that the fault message
// stays a full sentence.
std::string kindList(const std::vector<TextFormatter::Kind>& kinds) {
    std::string out;
    for (TextFormatter::Kind kind : kinds) {
        if (!out.empty()) out += ' ';
        out += kindName(kind);
    }
    return out.empty() ? "none" : out;
}
}  // namespace

// Gives "data/Guns.xml id 11: missing" with a row, and "data/Hero.xml: cannot be read" without
// one.
std::string DataFault::describe() const { return file + (row.empty() ? "" : " " + row) + ": " + message; }

void DataValidator::fault(const std::string& file, const std::string& row, const std::string& message) {
    faults_.push_back({file, row, message});
}

// Clears the faults and tables first, so a second call does not repeat the findings of the first.
// The caller gets a copy of the list.
std::vector<DataFault> DataValidator::validate() {
    faults_.clear();
    tables_ = GameTables();
    for (const std::string& problem : tables_.load()) {
        // A load problem is split at its first space: "data/Guns.xml cannot be read" gives the
        // file and then the message. This needs table paths without spaces.
        size_t space = problem.find(' ');
        fault(problem.substr(0, space), "", problem.substr(space + 1));
    }
    // Has to come before the two text checks, which look up their keys in what it loads.
    loadTexts();
    checkRequiredRows();
    checkWaves();
    checkLuckyDraw();
    checkRewards();
    checkLevelFragments();
    checkTableTexts();
    checkGameTexts();
    checkHero();
    // The resource check works on the same loaded tables, so it can only run once they are filled.
    for (DataFault& found : ResourceValidator(tables_).validate()) faults_.push_back(std::move(found));
    return faults_;
}

void DataValidator::loadTexts() {
    std::string text;
    if (!FileUtils::getInstance()->readFile(kStringFile, text)) {
        fault(kStringFile, "", "cannot be read");
        return;
    }
    strings_ = ReadString::fromText(std::move(text));
    // Without parsed texts the later key checks do nothing, so a broken file gives this one fault
    // and not one for each key.
    if (!strings_) fault(kStringFile, "", "is not a JSON array of texts");
}

// Reads the hero file into a local record, since the start values are not among the loaded tables.
void DataValidator::checkHero() {
    const char* file = "data/Hero.xml";
    HeroStartValues hero;
    HeroDataLoader loader(hero, file);
    if (!loader.getError().empty()) {
        // Stops here, as an unreadable file would otherwise also report each value as missing.
        fault(file, "", loader.getError());
        return;
    }
    // A new player without these would start with nothing, or fight with no hit points.
    const std::pair<const char*, const std::optional<int>*> kNeeded[] = {
        {"id", &hero.id}, {"diamond", &hero.diamond}, {"gold", &hero.gold},
        {"maxHp", &hero.maxHp}, {"maxSpeed", &hero.maxSpeed},
    };
    for (const auto& [name, value] : kNeeded) {
        // The outer optional tells an absent value from a zero: gold 0 passes, while no gold row
        // is a fault.
        if (!*value) fault(file, "", std::string("no row gives the hero's ") + name);
    }
    if (!hero.name) fault(file, "", "no row gives the hero's name");
    // Tested only when present, because an absent value was already reported above.
    if (hero.maxHp && *hero.maxHp <= 0) fault(file, "", "maxHp must be at least 1");
    if (hero.maxSpeed && *hero.maxSpeed <= 0) fault(file, "", "maxSpeed must be at least 1");
}

void DataValidator::checkRequiredRows() {
    for (int id : kRequiredGuns) {
        if (!tables_.guns.count(id)) fault("data/Guns.xml", row("id", id), "missing; the game uses this gun");
    }
    for (int type : kArmoryGunTypes) {
        // One gun of the category is enough; this looks at the groups by type, not at single ids.
        if (!tables_.gunsByType.count(type))
            fault("data/Guns.xml", row("type", type), "no gun of this category for the armory");
    }
    for (int id : kEnemyFactoryIds) {
        if (!tables_.enemies.count(id)) fault("data/Enemys.xml", row("id", id), "missing; the enemy factory makes it");
    }
    for (int id : kRequiredItems) {
        if (!tables_.items.count(id)) fault("data/Items.xml", row("id", id), "missing; the battle uses this item");
    }
    for (int season = 1; season <= GameTextKeys::kSeasons; ++season) {
        for (int level = 1; level <= LevelData::kLevelsPerSeason; ++level) {
            int key = LevelData::keyOf(season, level);
            // Every season and level pair is looked up, so a gap in the middle is found as well as
            // a short table.
            if (!tables_.levels.count(key))
                fault("data/Levels.xml", row("level", key), "missing; the level select offers it");
        }
    }
    // This level has its own key and is looked up apart from the season loops.
    if (!tables_.levels.count(LevelData::kSurviveLevelKey))
        fault("data/Levels.xml", row("level", LevelData::kSurviveLevelKey), "missing; survive and TD modes use it");
    for (const char* key : kConfigKeys) {
        if (!tables_.configs.count(key)) fault("data/Configs.xml", std::string("id ") + key, "missing");
    }
    for (size_t index = 0; index < tables_.keywords.size(); ++index) {
        // Keywords are a plain list without ids, so the fault names the position counted from 1:
        // index 0 is row 1.
        if (tables_.keywords[index].empty())
            fault("data/Keywords.xml", row("row", static_cast<int>(index) + 1), "empty keyword");
    }
}

void DataValidator::checkWaves() {
    for (int season = 1; season <= GameTextKeys::kSeasons; ++season) {
        for (int level = 1; level <= LevelData::kLevelsPerSeason; ++level) {
            auto found = tables_.levels.find(LevelData::keyOf(season, level));
            // checkRequiredRows has already reported the missing level.
            if (found == tables_.levels.end()) continue;
            if (found->second.rules.empty()) {
                fault("data/Levels.xml", row("level", found->first), "has no rules (wave file)");
                // Skips the expert file too, so a level without rules gives only this fault.
                continue;
            }
            checkWaveFile(found->second.rules);
            checkWaveFile(found->second.expertRules);
        }
    }
}

// Loads one wave file into a local table and checks its numbering and then its rows. A file that
// cannot be read gives a single fault.
void DataValidator::checkWaveFile(const std::string& path) {
    WaveTable waves;
    WaveDataLoader loader(waves, path);
    if (!loader.getError().empty()) {
        fault(path, "", loader.getError());
        return;
    }
    // Needed because the loop below finds nothing to report in an empty table.
    if (waves.empty()) fault(path, "", "has no waves");
    int expected = 1;
    for (const auto& [number, rows] : waves) {
        if (number != expected) {
            fault(path, row("wave", number),
                  "waves must run from 1 without gaps; expected wave " + std::to_string(expected));
            // Continues from the number found, so one gap gives one fault: waves 1, 2, 5, 6 are
            // reported at 5, where 3 was expected, and 6 then fits.
            expected = number;
        }
        ++expected;
        int index = 0;
        for (const WaveData& entry : rows) {
            // Counts from 1 again in each wave, so the fault names the row within its wave and not
            // within the file.
            ++index;
            std::string where = row("wave", number) + " row " + std::to_string(index);
            // An id must be known to the factory and also have a row in the enemy table. The
            // second test runs only if the first passes, so an entry gets at most one garrow
            // fault.
            if (!kEnemyFactoryIds.count(entry.garrow))
                fault(path, where, "garrow " + std::to_string(entry.garrow) + " is not an enemy the game can make");
            else if (!tables_.enemies.count(entry.garrow))
                fault(path, where, "garrow " + std::to_string(entry.garrow) + " is not in data/Enemys.xml");
            if (entry.num < 1) fault(path, where, "num must be at least 1");
        }
    }
}

// Checks for each roll that its prizes exist and that their rates together make up 1.
void DataValidator::checkLuckyDraw() {
    const char* file = "data/LuckyFalls.xml";
    for (int roll = 1; roll <= kLuckyRolls; ++roll) {
        auto found = tables_.luckyFalls.find(roll);
        if (found == tables_.luckyFalls.end()) {
            fault(file, row("playTimes", roll), "missing");
            continue;
        }
        double sum = 0;
        for (int slot = 0; slot < LuckyFall::kPrizeSlots; ++slot) {
            int prize = found->second.item[slot];
            // A prize of 0 marks an unused slot, and its rate is left out of the sum. Rates 0.5,
            // 0.3 and 0.2 with the last slot unused add up to 0.8 and are reported.
            if (prize == 0) continue;
            // Added before the prize is looked up, so an unknown prize does not also cause a fault
            // about the sum.
            sum += found->second.itemRate[slot];
            if (!tables_.luckyItems.count(prize))
                fault(
                    file, row("playTimes", roll),
                    "item" + std::to_string(slot + 1) + " " + std::to_string(prize) + " is not in data/LuckyItems.xml");
        }
        if (std::fabs(sum - 1.0) > kRateTolerance)
            fault(file, row("playTimes", roll), "rates sum to " + std::to_string(sum) + ", not 1");
    }
}

void DataValidator::checkRewards() {
    // Shared by all the reward tables below; both ends of the range, 1 and 12, are allowed.
    auto checkType = [this](const char* file, const std::string& where, int type) {
        if (type < kFirstRewardType || type > kLastRewardType)
            fault(file, where, "reward type " + std::to_string(type) + " is not one of 1 to 12");
    };
    // Looks for each expected day instead of walking the table, since a walk could not notice a
    // missing one.
    for (int day = 1; day <= kSignInDays; ++day) {
        auto found = tables_.dailyRewards.find(day);
        if (found == tables_.dailyRewards.end())
            fault("data/DailyRewards.xml", row("day", day), "missing");
        else
            checkType("data/DailyRewards.xml", row("day", day), found->second.itemId);
    }
    for (int id = 1; id <= kOnlineRewards; ++id) {
        auto found = tables_.onlineRewards.find(id);
        if (found == tables_.onlineRewards.end())
            fault("data/OnlineRewards.xml", row("id", id), "missing");
        else
            checkType("data/OnlineRewards.xml", row("id", id), found->second.itemId);
    }
    for (int season = 1; season <= GameTextKeys::kSeasons; ++season) {
        for (int stars : kStarSteps) {
            std::string where = row("seasonId", season) + " stars " + std::to_string(stars);
            auto seasonRows = tables_.starRewards.find(season);
            // The season is tested first, because its rows may be read only when it was found.
            if (seasonRows == tables_.starRewards.end() || !seasonRows->second.count(stars)) {
                fault("data/StarRewards.xml", where, "missing");
                continue;
            }
            const StarRewards& reward = seasonRows->second.at(stars);
            for (int type : {reward.itemId1, reward.itemId2, reward.itemId3}) {
                // A 0 means that this reward slot is unused. The three slots are checked
                // separately, so one row can give three faults.
                if (type != 0) checkType("data/StarRewards.xml", where, type);
            }
        }
    }
    // No index is required here; only the rows that exist are checked.
    for (const auto& [index, prize] : tables_.luckyItems)
        checkType("data/LuckyItems.xml", row("index", index), prize.itemType);
}

void DataValidator::checkLevelFragments() {
    for (const auto& [key, level] : tables_.levels) {
        for (int gun : {level.fragmentMustFallId0, level.fragmentSelectFallId}) {
            // A 0 stands for no fragment gun. Any other id must be in the gun table.
            if (gun != 0 && !tables_.guns.count(gun))
                fault("data/Levels.xml", row("level", key),
                      "fragments of gun " + std::to_string(gun) + ", which is not in data/Guns.xml");
        }
    }
}

void DataValidator::checkTextKey(const std::string& file, const std::string& where, const std::string& key) {
    // An empty key means the row has no text to look up, and without loaded texts every key would
    // seem to be missing.
    if (!strings_ || key.empty()) return;
    if (!strings_->has(key)) fault(file, where, "text \"" + key + "\" has no \"c0\" in " + kStringFile);
}

// The `_en` fields are looked up as keys of the text file, not used as the text itself. The other
// text fields are not checked here.
void DataValidator::checkTableTexts() {
    for (const auto& [id, gun] : tables_.guns) {
        checkTextKey("data/Guns.xml", row("id", id), gun.name_en);
        checkTextKey("data/Guns.xml", row("id", id), gun.feature_en);
    }
    for (const auto& [id, enemy] : tables_.enemies) checkTextKey("data/Enemys.xml", row("id", id), enemy.name_en);
    for (const auto& [id, item] : tables_.items) {
        checkTextKey("data/Items.xml", row("id", id), item.name_en);
        checkTextKey("data/Items.xml", row("id", id), item.desc_en);
    }
    for (const auto& [key, level] : tables_.levels) checkTextKey("data/Levels.xml", row("level", key), level.name_en);
    for (const auto& [id, mission] : tables_.dailyMissions) {
        checkTextKey("data/DailyMissions.xml", row("id", id), mission.name_en);
        checkTextKey("data/DailyMissions.xml", row("id", id), mission.desc_en);
    }
    // Achievements use the same row type as daily missions but come from another file, so their
    // faults need its name.
    for (const auto& [id, mission] : tables_.achievements) {
        checkTextKey("data/Achievements.xml", row("id", id), mission.name_en);
        checkTextKey("data/Achievements.xml", row("id", id), mission.desc_en);
    }
}

// Checks the keys used by the code itself: first that each exists, then that the texts with values
// to fill in have the placeholders the code supplies.
void DataValidator::checkGameTexts() {
    if (!strings_) return;
    for (const std::string& key : GameTextKeys::shown()) checkTextKey(kStringFile, "id " + key, key);
    for (const GameTextKeys::Filled& filled : GameTextKeys::filled()) {
        if (!strings_->has(filled.key)) continue;  // reported above
        // The result is empty when the text holds a placeholder that cannot be filled, which
        // differs from a valid list with no entries.
        auto found = TextFormatter::placeholders(strings_->parse(filled.key));
        // Number, kind and order must all match: if the code fills "%d %s", a text with "%s %d" is
        // a fault.
        if (!found || *found != filled.placeholders)
            fault(kStringFile, std::string("id ") + filled.key,
                  "placeholders must be " + kindList(filled.placeholders) + " (the code fills them)" +
                      (found ? ", the text has " + kindList(*found) : ", the text has one it cannot fill"));
    }
}
