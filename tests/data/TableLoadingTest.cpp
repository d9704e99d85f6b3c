/*
 * Feeds small XML files to the table loaders and checks the rows they build: prefixes, number
 * reading, defaults, duplicates and order. A loader does its whole work in its constructor and
 * fills the container it is handed, so the tests read that container straight afterwards. Other
 * tests go through DataCenter, a shared instance, and call initGunData once their files are
 * written so that its tables come from the current tree. The last two tests load the shipped
 * resources and an encoded file.
 */
#include <gtest/gtest.h>

#include "data/ConfigDataLoader.h"
#include "profile/DataCenter.h"
#include "data/GunData.h"
#include "data/HeroDataLoader.h"
#include "data/I18N.h"
#include "data/KeywordDataLoader.h"
#include "data/LevelData.h"
#include "data/LuckyFall.h"
#include "data/StarRewards.h"
#include "data/WaveData.h"
#include "engine/ResourceDecoder.h"
#include "startup/BuildSettings.h"
#include "TempResources.h"

TEST(GunTable, SoundPathsTakeTheAudioPrefixExceptZeroAndAbsent) {
    TempResources res;
    res.write("data/Guns.xml",
              "<Guns>"
              "<gun id='1' fireAudio='pistol.mp3' changeClipAudio='0'/>"
              "<gun id='2' changeClipAudio='reload.mp3'/>"
              "</Guns>");
    std::map<int, GunData> guns;
    std::map<int, GunGroup> groups;
    GunDataLoader loader(guns, groups);
    // Indexing a std::map adds a default row when the id is missing, so a row that was not loaded
    // shows up here as a wrong value.
    EXPECT_EQ(guns[1].fireAudio, "audio/pistol.mp3");
    // "0" stands for no sound and stays as it is; a prefix would turn it into the path audio/0.
    EXPECT_EQ(guns[1].changeClipAudio, "0");
    EXPECT_EQ(guns[2].fireAudio, "");
    EXPECT_EQ(guns[2].changeClipAudio, "audio/reload.mp3");
}

TEST(GunTable, DamageIsReadAsAWholeNumberAndMissingFieldsAreZero) {
    TempResources res;
    // The row's element is called "anything" and carries an unknown attribute: neither may stop it
    // from loading.
    res.write("data/Guns.xml",
              "<Guns><anything id='3' damagePhysics='12.7' damageExtra='5' rateOfFire='2.5' range='oops'"
              " unknownField='7'/></Guns>");
    std::map<int, GunData> guns;
    std::map<int, GunGroup> groups;
    GunDataLoader loader(guns, groups);
    // Indexing would create a missing row, and the zero expectations below would then pass for a
    // gun that was never loaded.
    ASSERT_EQ(guns.count(3), 1u);
    // The damage field is a float but is read as an integer, so 12.7 becomes 12, while rateOfFire
    // below keeps its fraction.
    EXPECT_FLOAT_EQ(guns[3].damagePhysics, 12.0f);
    EXPECT_FLOAT_EQ(guns[3].damageExtra, 5.0f);
    EXPECT_FLOAT_EQ(guns[3].rateOfFire, 2.5f);
    // Text without a leading number reads as 0, the same as an absent attribute.
    EXPECT_EQ(guns[3].range, 0);
    EXPECT_EQ(guns[3].Clip, 0);
    EXPECT_EQ(guns[3].name_en, "");
}

TEST(GunTable, TypeGroupsOrderByOrderAndKeepTheFirstOfATie) {
    TempResources res;
    res.write("data/Guns.xml",
              "<Guns>"
              "<g id='40' type='2' order='3'/>"
              "<g id='41' type='2' order='1'/>"
              "<g id='42' type='2' order='3'/>"
              "<g id='20' type='3' order='1'/>"
              "<g id='41' type='2' order='1' goldPrice='99'/>"
              "</Guns>");
    std::map<int, GunData> guns;
    std::map<int, GunGroup> groups;
    GunDataLoader loader(guns, groups);
    // Five rows carry four different ids, because 41 occurs twice.
    EXPECT_EQ(guns.size(), 4u);
    EXPECT_EQ(guns[41].goldPrice, 99);  // the later duplicate id replaces the earlier row
    std::vector<int> typeTwo;
    for (const GunData& gun : groups[2]) typeTwo.push_back(gun.id);
    // Order 1 puts 41 ahead of 40 although 40 comes first in the file. Gun 42 shares order 3 with
    // 40 and is dropped from the group, though it keeps its row in guns. The repeated 41 is listed
    // once.
    EXPECT_EQ(typeTwo, (std::vector<int>{41, 40}));
    EXPECT_EQ(groups[3].size(), 1u);
}

TEST(EnemyTable, HitPointsAndDamageKeepOnlyTheLeadingInteger) {
    TempResources res;
    res.write("data/Enemys.xml", "<E><e id='1' hp='80.9' damage='7.2' speed='40.5' name_en='strID_x'/></E>");
    std::map<int, EnemyData> enemies;
    EnemyDataLoader loader(enemies);
    // hp and damage lose their fractions (80.9 gives 80, 7.2 gives 7), while speed is read as a
    // real number.
    EXPECT_FLOAT_EQ(enemies[1].hp, 80.0f);
    EXPECT_FLOAT_EQ(enemies[1].damage, 7.0f);
    EXPECT_FLOAT_EQ(enemies[1].speed, 40.5f);
    EXPECT_EQ(enemies[1].name_en, "strID_x");
}

TEST(LevelTable, RulesNameBothWaveFilesAndStarTimeIsWhole) {
    TempResources res;
    res.write("data/Levels.xml",
              "<L><l level='8' rules='1_8.xml' star3Time='90.5' star2Health='0.75'/>"
              "<l level='9' star3Time='90'/></L>");
    std::map<int, LevelData> levels;
    LevelDataLoader loader(levels);
    // One rules attribute yields two paths: the folder is put in front for the normal file, and an
    // x before the name for the expert one.
    EXPECT_EQ(levels[8].rules, "data/1_8.xml");
    EXPECT_EQ(levels[8].expertRules, "data/x1_8.xml");
    // star3Time is cut to a whole number, 90.5 to 90, but star2Health must keep its fraction
    // because it is a share below 1.
    EXPECT_FLOAT_EQ(levels[8].star3Time, 90.0f);
    EXPECT_FLOAT_EQ(levels[8].star2Health, 0.75f);
    EXPECT_FLOAT_EQ(levels[9].star3Time, 90.0f);
    // An absent attribute stays empty and does not become the bare folder "data/".
    EXPECT_EQ(levels[9].rules, "");
    // Levels are numbered on through the seasons, eight to each: (season - 1) * 8 + level gives 0
    // + 8 = 8, 8 + 1 = 9 and 8 + 3 = 11.
    EXPECT_EQ(LevelData::keyOf(1, 8), 8);
    EXPECT_EQ(LevelData::keyOf(2, 1), 9);
    EXPECT_EQ(LevelData::keyOf(2, 3), 11);
}

TEST(WaveTable, PositionIsASpawnPointOrAPairAndWavesGatherInFileOrder) {
    TempResources res;
    res.write("data/1_1.xml",
              "<W>"
              "<r wave='1' garrow='1' num='5' cd='1.5' pos='3'/>"
              "<r wave='2' garrow='4' num='2' pos='120,340'/>"
              "<r wave='1' garrow='2' num='1'/>"
              "<r wave='2' garrow='3' pos='abc'/>"
              "</W>");
    WaveTable waves;
    WaveDataLoader loader(waves, "data/1_1.xml");
    ASSERT_EQ(waves.size(), 2u);
    // The rows of waves 1 and 2 alternate in the file, so each wave has to gather its own rows and
    // keep their order.
    ASSERT_EQ(waves[1].size(), 2u);
    const WaveData& first = waves[1].front();
    // A single number is a spawn point and leaves the coordinates at 0.
    EXPECT_EQ(first.pos, 3);
    EXPECT_EQ(first.posX, 0);
    EXPECT_FLOAT_EQ(first.cd, 1.5f);
    const WaveData& unplaced = waves[1].back();
    EXPECT_EQ(unplaced.garrow, 2);
    // Without a pos attribute the row keeps -1, which tells it apart from spawn point 0.
    EXPECT_EQ(unplaced.pos, -1);
    EXPECT_EQ(unplaced.posX, 0);
    EXPECT_EQ(unplaced.posY, 0);
    const WaveData& pair = waves[2].front();
    // A comma makes pos a coordinate pair, and the spawn point stays at -1 to show that none was
    // chosen.
    EXPECT_EQ(pair.pos, -1);
    EXPECT_EQ(pair.posX, 120);
    EXPECT_EQ(pair.posY, 340);
    EXPECT_EQ(waves[2].back().pos, 0);  // no leading number reads 0
}

TEST(RewardTables, LaterStarRewardRowReplacesTheEarlier) {
    TempResources res;
    res.write("data/StarRewards.xml",
              "<S><s seasonId='1' stars='8' itemId1='1' num1='5'/>"
              "<s seasonId='1' stars='8' itemId1='2' num1='500'/>"
              "<s seasonId='2' stars='16' itemId1='3' num1='1' itemId2='4' num2='2'/></S>");
    StarRewardTable rewards;
    StarRewardsDataLoader loader(rewards);
    // Rows are keyed by season and then by stars, so two rows for season 1 and 8 stars leave one
    // entry, holding the later item 2 with 500 pieces.
    EXPECT_EQ(rewards[1].size(), 1u);
    EXPECT_EQ(rewards[1][8].itemId1, 2);
    EXPECT_EQ(rewards[1][8].num1, 500);
    EXPECT_EQ(rewards[2][16].itemId2, 4);
    EXPECT_EQ(rewards[2][16].itemId3, 0);
}

TEST(RewardTables, LuckyFallReadsTenPrizePairs) {
    TempResources res;
    res.write("data/LuckyFalls.xml",
              "<F><f playTimes='1' item1='3' item1Rate='0.25' item10='7' item10Rate='0.5'/></F>");
    std::map<int, LuckyFall> falls;
    LuckyFallDataLoader loader(falls);
    // Attributes count from 1 and the arrays from 0: item1 lands in slot 0 and item10 in slot 9.
    EXPECT_EQ(falls[1].item[0], 3);
    EXPECT_FLOAT_EQ(falls[1].itemRate[0], 0.25f);
    EXPECT_EQ(falls[1].item[9], 7);
    EXPECT_FLOAT_EQ(falls[1].itemRate[9], 0.5f);
    // Prize pairs that the row does not name stay zero.
    EXPECT_EQ(falls[1].item[4], 0);
}

TEST(ConfigTable, IntegerReadingTruncatesTowardZero) {
    TempResources res;
    res.write("data/Configs.xml",
              "<C><c id='up' value='2.9'/><c id='down' value='-2.9'/><c id='goldModeFactor' value='1.5'/></C>");
    DataCenter* center = DataCenter::getInstance();
    center->initGunData();
    EXPECT_EQ(center->getConfigInt("up"), 2);
    // Rounding down would give -3 here; cutting off the fraction gives -2.
    EXPECT_EQ(center->getConfigInt("down"), -2);
    EXPECT_FLOAT_EQ(center->getConfigFloat("goldModeFactor"), 1.5f);
}

TEST(TextTables, I18NFollowsTheLanguageAndKeywordsKeepFileOrder) {
    TempResources res;
    res.write("data/i18n.xml", "<I><t key='hello' zh='ni hao' en='hello'/><t key='hello' zh='zai jian' en='bye'/></I>");
    res.write("data/Keywords.xml", "<K><k keyword='bad'/><k other='x'/><k keyword='worse'/></K>");
    DataCenter* center = DataCenter::getInstance();
    center->initGunData();
    center->setLanguage(1);
    // Both rows share the key, and the later one replaces the earlier in both languages. Language
    // 1 reads zh and language 2 reads en.
    EXPECT_EQ(center->getText("hello"), "zai jian");
    center->setLanguage(2);
    // The new language applies to the next lookup, with no reload in between.
    EXPECT_EQ(center->getText("hello"), "bye");
    center->setLanguage(1);
    EXPECT_EQ(center->getText("missing"), "");
    // The row without a keyword attribute adds no empty entry to the list.
    EXPECT_EQ(center->getForbiddenWords(), (std::vector<std::string>{"bad", "worse"}));
}

TEST(HeroTable, EachAttributeKeepsItsLastValueAndAbsentOnesStayUnset) {
    TempResources res;
    res.write("data/Hero.xml", "<H><h id='1' name='UserName' diamond='10' maxHp='100'/><h diamond='20'/></H>");
    HeroStartValues hero = DataCenter::getInstance()->loadHeroStartValues();
    // The second row overrides diamond only; maxHp and name still come from the first.
    EXPECT_EQ(hero.diamond, 20);
    EXPECT_EQ(hero.maxHp, 100);
    EXPECT_EQ(hero.name, "UserName");
    // An optional keeps "not in the file" apart from a stored 0.
    EXPECT_FALSE(hero.gold.has_value());
}

TEST(DataCenterLookups, MissingRowsAnswerAnEmptyRecordAndBrokenFilesLeaveTablesEmpty) {
    TempResources res;
    res.write("data/Guns.xml", "<Guns><g id='1' name_en='a'/>");  // not closed
    res.write("data/Items.xml", "<Items><i id='4' buyPrice='3'/></Items>");
    DataCenter* center = DataCenter::getInstance();
    GameTables tables;
    std::vector<std::string> faults = tables.load();
    EXPECT_TRUE(tables.guns.empty());
    bool gunsReported = false;
    // find(...) == 0 means that the fault text begins with the file's path; finding it later in
    // the text would not count.
    for (const std::string& fault : faults) gunsReported |= fault.find("data/Guns.xml") == 0;
    EXPECT_TRUE(gunsReported);

    center->initGunData();
    // The broken gun file must not keep the other tables from loading.
    EXPECT_EQ(center->getItemData(4).buyPrice, 3);
    // An unknown id answers a record whose id is 0, so callers can test the id without handling a
    // null.
    EXPECT_EQ(center->getItemData(5).id, 0);
    EXPECT_EQ(center->getGunData(1).id, 0);
    EXPECT_EQ(center->getSurviveLevelData().level, 0);
    WaveTable waves;
    // A missing wave file is reported by the return value, and the caller's table stays empty.
    EXPECT_FALSE(center->loadWaveData("data/none.xml", waves));
    EXPECT_TRUE(waves.empty());
}

TEST(ShippedTables, LoadIntoTheDataCenterWithTheirTexts) {
    TempResources scratch;
    // The shipped resources take the place of the scratch tree as search path. The scratch object
    // still provides the writable directory and clears the search path when the test ends.
    FileUtils::getInstance()->setSearchPaths({HORDEFIRE_TEST_RES_DIR});
    DataCenter* center = DataCenter::getInstance();
    center->initGunData();
    EXPECT_EQ(center->getLevelData(1, 8).level, 8);
    // Level 1 of season 2 is stored as level 9, through the same numbering as LevelData::keyOf.
    EXPECT_EQ(center->getLevelData(2, 1).level, 9);
    EXPECT_EQ(center->getSurviveLevelData().level, 999);
    EXPECT_FALSE(center->getGunData(1).getName().empty());
    EXPECT_FALSE(center->getItemData(3).getDesc().empty());
    EXPECT_FALSE(center->getEnemyDataById(80).getName().empty());
    EXPECT_FALSE(center->getGunGroups().at(2).empty());
    WaveTable waves;
    // Follows the path that the level row itself names, so the shipped level table and its expert
    // wave file are checked against each other.
    EXPECT_TRUE(center->loadWaveData(center->getLevelData(1, 1).expertRules, waves));
    EXPECT_EQ(waves.begin()->first, 1);
    // An absent name would become "" through value_or and fail the check as well.
    EXPECT_FALSE(center->loadHeroStartValues().name.value_or("").empty());
}

TEST(EncryptedTables, ReadThroughTheResourceDecoder) {
    TempResources res;
    ResourceDecoder* decoder = ResourceDecoder::getInstance();
    // The key and sign must be set before encode, and the loader reads the file back through the
    // same shared decoder.
    decoder->setKeyAndSign(BuildSettings::kResourceKey, BuildSettings::kResourceSign);
    res.write("data/Items.xml", decoder->encode("<Items><i id='1' buyNum='2'/></Items>"));
    std::map<int, ItemData> items;
    ItemDataLoader loader(items);
    // Checked ahead of the row, so a failed load shows its own message and not just a wrong
    // number.
    EXPECT_EQ(loader.getError(), "");
    EXPECT_EQ(items[1].buyNum, 2);
}
