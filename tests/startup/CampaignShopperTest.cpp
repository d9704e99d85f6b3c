#include <map>
#include <vector>

#include "../profile/ProfileFixture.h"
#include "data/LevelData.h"
#include "startup/CampaignShopper.h"

namespace {

struct ShoppingCase {
    const char* name;
    int gold;
    int diamonds;
    std::vector<int> ownedGuns;   // besides the pistol, armed in this order where a slot is free
    std::map<int, int> pieces;    // gun id -> fragments
    std::map<int, int> armedAfter;  // slot -> gun id, slots 1..5
    int goldAfter;
    int diamondsAfter;
    int grenadesAfter;
    int medkitsAfter;
    int lostTries = 0;  // of the level about to be played
};

const ShoppingCase kCases[] = {
    {"nothing affordable", 300, 0, {}, {}, {{1, 1}}, 300, 0, 0, 0},
    {"the dearest gun in reach, then its rounds", 2500, 0, {}, {}, {{1, 1}, {2, 20}}, 50, 0, 0, 0},
    {"a diamond gun counts 100 gold a diamond", 0, 500, {}, {}, {{1, 1}, {2, 70}}, 0, 0, 0, 0},
    {"complete fragments are assembled", 0, 0, {}, {{22, 30}}, {{1, 1}, {2, 22}}, 0, 0, 0, 0},
    // Owning the MP5 and the AK-47 pays 300 gold and 10 diamonds; the AK-47's rounds take 200 of it.
    {"the best guns take the slots in order of value, a slot is bought for the one left out", 0, 60, {20, 21, 22},
     {}, {{1, 1}, {2, 22}, {3, 21}, {4, 20}}, 100, 10, 0, 0},
    {"grenades and medical kits wait while a better gun is saved for", 1300, 0, {}, {}, {{1, 1}}, 1300, 0, 0, 0},
    {"with no better gun to save for, rounds first, then grenades and medical kits", 3100, 0, {46}, {},
     {{1, 1}, {2, 46}}, 450, 0, 3, 2},
    // After a lost try the savings for the next gun are spent too.
    {"a retry carries more medical kits", 1300, 0, {}, {}, {{1, 1}}, 50, 0, 3, 4, 1},
    {"diamonds a better gun needs are kept", 0, 20, {}, {}, {{1, 1}}, 0, 20, 0, 0, 1},
    // With the dearest gun owned (its achievement pays 30 diamonds), diamonds go 10 for 1,000 gold:
    // 20 for four purchases of its rounds, 20 more for three grenades and six medical kits.
    {"spare diamonds pay what the gold cannot", 0, 10, {87}, {}, {{1, 1}, {2, 87}}, 350, 0, 3, 6, 1},
    // Four purchases of KSG-15 rounds as for any try, three grenades, ten medical kits.
    {"the third try carries most", 10000, 0, {46}, {}, {{1, 1}, {2, 46}}, 5750, 0, 3, 10, 2},
};

class CampaignShopperTest : public ProfileFixture {};

}  // namespace

TEST_F(CampaignShopperTest, SpendsByThePolicy) {
    for (const ShoppingCase& c : kCases) {
        SCOPED_TRACE(c.name);
        TemporaryDirectory caseSaves;  // a new player each
        FileUtils::getInstance()->setWritablePath(caseSaves.path());
        UserDefault::getInstance()->reload();
        DataCenter& profile = buildProfile();
        HeroData& hero = profile.getHeroData();
        hero.gold.encode(c.gold);
        hero.diamond.encode(c.diamonds);
        for (int gunId : c.ownedGuns) hero.guns[gunId] = 0;
        for (const auto& [gunId, count] : c.pieces) profile.getUserData()->addGunPiece(gunId, count);

        CampaignShopper(profile).shop(c.lostTries);

        for (int slot = 1; slot <= 5; ++slot) {
            auto expected = c.armedAfter.find(slot);
            EXPECT_EQ(hero.armedGuns[slot], expected == c.armedAfter.end() ? 0 : expected->second) << "slot " << slot;
        }
        EXPECT_EQ(profile.getGold(), c.goldAfter);
        EXPECT_EQ(profile.getDiamond(), c.diamondsAfter);
        EXPECT_EQ(profile.getOwnItems(CampaignShopper::kGrenade), c.grenadesAfter);
        EXPECT_EQ(profile.getOwnItems(CampaignShopper::kMedkit), c.medkitsAfter);
    }
}

TEST_F(CampaignShopperTest, DescribesTheLoadout) {
    DataCenter& profile = buildProfile();
    profile.getHeroData().guns[20] = 300;
    profile.armGun(20);
    profile.getHeroData().items[CampaignShopper::kGrenade] = 3;
    EXPECT_EQ(CampaignShopper(profile).describeLoadout(), "M9 Pistol + MP5; 3 grenades, 0 medkits");
}

TEST_F(CampaignShopperTest, ClaimsEarnedAchievementsAndStarRewardsOnce) {
    DataCenter& profile = buildProfile();
    HeroData& hero = profile.getHeroData();
    hero.season = 2;  // season 1 cleared
    hero.level = 1;
    for (int level = 1; level <= 8; ++level) profile.getUserData()->setLevelStar(LevelData::keyOf(1, level), 1);
    hero.gold.encode(0);
    hero.diamond.encode(0);

    CampaignShopper(profile).shop();

    for (int mission : {1, 2}) EXPECT_TRUE(profile.isGotMissionReward(DataCenter::kAchievementKind, mission)) << mission;
    EXPECT_FALSE(profile.isGotMissionReward(DataCenter::kAchievementKind, 3));  // season 2 is not cleared
    EXPECT_TRUE(profile.getUserData()->isStarRewardGot(1, 8));
    EXPECT_FALSE(profile.getUserData()->isStarRewardGot(1, 16));
    const int diamonds = profile.getDiamond();
    EXPECT_GT(diamonds, 0);
    CampaignShopper(profile).shop();
    EXPECT_EQ(profile.getDiamond(), diamonds);  // nothing is paid twice
}
