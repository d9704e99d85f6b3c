/*
 * Checks how StartProfile::apply loads a JSON file into a player's profile. A good file changes
 * the fields it names and leaves the rest as they are for a new player; a bad one is refused with
 * a message and changes nothing. The tests build a profile through the fixture, apply a file and
 * compare the gold, guns and slots.
 */
#include <fstream>
#include <string>

#include "../profile/ProfileFixture.h"
#include "startup/StartProfile.h"

namespace {

class StartProfileTest : public ProfileFixture {
protected:
    // Writes over the same start.json each time. The temporary stream is closed at the end of its
    // statement, so the file is complete before the path is returned.
    std::string write(const std::string& json) {
        const std::string path = files.path() + "start.json";
        std::ofstream(path) << json;
        return path;
    }
    TemporaryDirectory files;
};

struct RefusedCase {
    const char* json;
    const char* message;  // part of the error
};

// Most rows hold one bad value or an unknown id. The last two have acceptable ids that do not fit
// together: gun 85 is armed but not owned, and gun 82 is owned but armed in slot 4, which has not
// been bought.
const RefusedCase kRefused[] = {
    {"[1, 2]", "is not a JSON object"},
    {"{\"gold\": ", "is not a JSON object"},
    {"{\"gold\": -4}", "gold must be a whole number from 0"},
    {"{\"gold\": \"lots\"}", "gold must be a whole number"},
    {"{\"season\": 7}", "season must be a whole number from 1 to 6"},
    {"{\"guns\": {\"99\": 10}}", "guns names 99, which the tables do not know"},
    {"{\"guns\": {\"x\": 10}}", "guns names x"},
    {"{\"items\": {\"1\": -1}}", "items 1 must be a whole number"},
    {"{\"armedGuns\": {\"7\": 1}}", "armedGuns names 7"},
    {"{\"achievementRewardsGot\": {\"999\": 1}}", "achievementRewardsGot names 999"},
    {"{\"armedGuns\": {\"2\": 85}}", "armedGuns 2 holds gun 85, which the hero does not own"},
    {"{\"guns\": {\"82\": 30}, \"armedGuns\": {\"4\": 82}}", "armedGuns 4 holds gun 82 in a slot not bought"},
};

}  // namespace

TEST_F(StartProfileTest, AFinishedCampaignProfileGivesItsLoadout) {
    DataCenter& profile = buildProfile();
    std::string error;
    ASSERT_TRUE(StartProfile::apply(HORDEFIRE_FINISHED_CAMPAIGN, profile, error)) << error;
    const HeroData& hero = profile.getHeroData();
    EXPECT_EQ(profile.getGold(), 29157);
    EXPECT_EQ(profile.getDiamond(), 110);
    EXPECT_EQ(hero.season, 6);
    EXPECT_EQ(hero.level, 8);
    EXPECT_EQ(hero.isBoughtSlot5, 1);
    EXPECT_EQ(hero.armedGuns.at(2), 70);
    EXPECT_EQ(hero.armedGuns.at(5), 22);
    EXPECT_EQ(hero.armedGuns.at(6), 0) << "slots the file leaves out stay in the record";
    EXPECT_EQ(profile.getGunBullets(70), 960);
    EXPECT_EQ(profile.getOwnItems(3), 13);
    EXPECT_GT(hero.rank, 1) << "the rank follows the experience";

    // Achievement 7 was claimed in the file and 8 was not, so together they show that claims are
    // taken over one by one.
    EXPECT_TRUE(profile.isGotMissionReward(DataCenter::kAchievementKind, 7)) << "the campaign's claims come along";
    EXPECT_FALSE(profile.isGotMissionReward(DataCenter::kAchievementKind, 8));

    // What a later start reads back from the save is the same loadout, claims included.
    profile.saveStatisticsData();
    ASSERT_TRUE(profile.saveHeroData(true));
    DataCenter& reloaded = buildProfile();
    EXPECT_EQ(reloaded.getHeroData().armedGuns, hero.armedGuns);
    EXPECT_EQ(reloaded.getGold(), 29157);
    EXPECT_TRUE(reloaded.isGotMissionReward(DataCenter::kAchievementKind, 7));
}

TEST_F(StartProfileTest, LeftOutFieldsKeepANewPlayersValuesAndThePistol) {
    DataCenter& profile = buildProfile();
    const int gold = profile.getGold();
    std::string error;
    // The file names gun 20 only, yet the pistol, gun 1, must stay owned and armed in slot 1. The
    // \"name\" field does not make the file fail.
    ASSERT_TRUE(StartProfile::apply(write("{\"guns\": {\"20\": 300}, \"name\": \"ignored\"}"), profile, error)) << error;
    EXPECT_EQ(profile.getGold(), gold);
    EXPECT_TRUE(profile.isOwnGun(1));
    EXPECT_TRUE(profile.isOwnGun(20));
    EXPECT_EQ(profile.getHeroData().armedGuns.at(1), 1);
}

TEST_F(StartProfileTest, ABadFileIsRefusedWholeWithOneMessage) {
    DataCenter& profile = buildProfile();
    // The same profile serves every row without being rebuilt, so a value that slipped through
    // would show in the later rows as well.
    const HeroData before = profile.getHeroData();
    for (const RefusedCase& c : kRefused) {
        SCOPED_TRACE(c.json);
        std::string error;
        // A good field before the bad one must not slip through either.
        std::string json = c.json;
        // Puts a good gold value right after the opening brace: {\"season\": 7} becomes {\"gold\":
        // 777, \"season\": 7}. The array row and the rows that test gold itself stay as they are.
        if (json.rfind("{\"", 0) == 0 && json.find("gold") == std::string::npos) json.insert(1, "\"gold\": 777, ");
        EXPECT_FALSE(StartProfile::apply(write(json), profile, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(profile.getGold(), before.gold.value());
        EXPECT_EQ(profile.getHeroData().guns, before.guns);
    }
    std::string error;
    // A file that cannot be read is refused with a message of its own, not as bad JSON.
    EXPECT_FALSE(StartProfile::apply(files.path() + "missing.json", profile, error));
    EXPECT_NE(error.find("cannot read the start profile"), std::string::npos) << error;
}
