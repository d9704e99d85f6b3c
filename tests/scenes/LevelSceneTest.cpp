/*
 * Opens the level selection with a chosen progress and checks which seasons, levels, stars and
 * gifts it shows, then taps them as a player would. Each test writes its progress and stars into
 * the shared DataCenter before the scene is opened, and reads the result from the scene's widgets
 * and from DataCenter again. Star gifts open a dialog as a child of the scene, and claiming there
 * must change both the saved data and the gift's look.
 */
#include "engine/Button.h"
#include "engine/LoadingBar.h"
#include "engine/Text.h"
#include "dialogs/PopStarReward.h"
#include "scenes/MenuSceneFixture.h"

namespace {

class LevelSceneTest : public MenuSceneFixture {
protected:
    // Mode 1 is judged by season and level, mode 2 by the expert pair. The progress is stored
    // before the scene is opened, so the scene is built from it. The result is null when no
    // LevelScene is running.
    LevelScene* openLevels(int mode, int season, int level, int expertSeason = 1, int expertLevel = 1) {
        DataCenter* profile = DataCenter::getInstance();
        HeroData& hero = profile->getHeroData();
        hero.season = season;
        hero.level = level;
        hero.expertSeason = expertSeason;
        hero.expertLevel = expertLevel;
        profile->currMode = mode;
        profile->currSeason = 1;
        open(LevelScene::scene());
        return MenuLayer::running<LevelScene>();
    }

    // A level counts as open only if its button is enabled and its lock is gone, so a button and
    // lock that disagree show up as a missing number.
    static std::vector<int> openLevelButtons(LevelScene* scene) {
        std::vector<int> open;
        for (int level = 1; level <= LevelScene::kLevels; ++level)
            if (scene->getLevelButton(level)->isEnabled() && !scene->isLocked(LevelScene::kLevelTagBase + level))
                open.push_back(level);
        return open;
    }
};

TEST_F(LevelSceneTest, ProgressDecidesWhichSeasonsAndLevelsAreOpen) {
    LevelScene* scene = openLevels(1, 2, 3);
    ASSERT_NE(scene, nullptr);
    for (int season = 1; season <= LevelScene::kSeasons; ++season) {
        SCOPED_TRACE(season);
        EXPECT_EQ(scene->getSeasonButton(season)->isEnabled(), season <= 2);
        EXPECT_EQ(scene->isLocked(LevelScene::kSeasonTagBase + season), season > 2);
    }
    // Season 1 lies behind the player, so all of its levels are open, although the level reached
    // in season 2 is just 3.
    EXPECT_EQ(openLevelButtons(scene), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    tap(scene->getSeasonButton(2));
    EXPECT_EQ(openLevelButtons(scene), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(DataCenter::getInstance()->currSeason, 2);
    // Choosing a season also moves the current level, here to the furthest one open in it.
    EXPECT_EQ(DataCenter::getInstance()->currLevel, 3);
    // The chosen season is the one that is not bright; the others stay bright as choices.
    EXPECT_FALSE(scene->getSeasonButton(2)->isBright());
    EXPECT_TRUE(scene->getSeasonButton(1)->isBright());

    // A locked season and a locked level ignore the finger.
    tap(scene->getSeasonButton(4));
    tap(scene->getLevelButton(5));
    stepFrames(2);
    EXPECT_EQ(DataCenter::getInstance()->currSeason, 2);
    EXPECT_EQ(MenuLayer::running<LevelScene>(), scene);

    tap(scene->getLevelButton(2));
    fadeOver();
    EXPECT_NE(MenuLayer::running<ReadyScene>(), nullptr);
    EXPECT_EQ(DataCenter::getInstance()->currLevel, 2);
}

TEST_F(LevelSceneTest, ExpertModeFollowsTheExpertProgressAlone) {
    // The ordinary progress of season 5, level 8 would open far more, so any use of it in expert
    // mode would show here.
    LevelScene* scene = openLevels(2, 5, 8, 1, 4);
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->getSeasonButton(1)->isEnabled());
    EXPECT_FALSE(scene->getSeasonButton(2)->isEnabled());
    EXPECT_EQ(openLevelButtons(scene), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(LevelSceneTest, StarsAndGiftsShowWhatTheSeasonHasWon) {
    UserData* saves = DataCenter::getInstance()->getUserData();
    // 17 stars in season 1, the 8-star gift claimed.
    const int stars[] = {3, 3, 3, 2, 2, 2, 1, 1};
    for (int level = 1; level <= 8; ++level) saves->setLevelStar(LevelData::keyOf(1, level), stars[level - 1]);
    saves->setStarRewardGot(1, 8);
    LevelScene* scene = openLevels(1, 2, 1);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getGiftLook(0), LevelScene::GiftLook::Claimed);
    EXPECT_EQ(scene->getGiftLook(1), LevelScene::GiftLook::Claimable);
    EXPECT_EQ(scene->getGiftLook(2), LevelScene::GiftLook::Locked);
    // 17 of 24 stars is 70.8 percent, and the bar shows the whole number 70.
    EXPECT_FLOAT_EQ(dynamic_cast<LoadingBar*>(scene->findWidget("ProgressBar_Gift"))->getPercent(), 70);
    // Gift looks are counted from 0 but the widgets from 1, so Shining2 belongs to getGiftLook(1).
    // Only the gift waiting to be claimed shines.
    EXPECT_TRUE(scene->findWidget("Shining2")->isVisible());
    EXPECT_FALSE(scene->findWidget("Shining1")->isVisible());
    EXPECT_TRUE(seekNodeByName(scene->findWidget("ButtonGift1"), "Image_Open")->isVisible());

    for (int level = 1; level <= 8; ++level) {
        SCOPED_TRACE(level);
        Widget* button = scene->getLevelButton(level);
        for (int star = 1; star <= 3; ++star) {
            // The star names repeat in every level button, and starFg in every star, so each
            // search starts from the widget found before.
            Widget* filled = seekNodeByName(seekNodeByName(button, "star" + std::to_string(star)), "starFg");
            EXPECT_EQ(filled->isVisible(), star <= stars[level - 1]);
        }
    }
    // Claiming the 16-star gift in its dialog turns it into an opened box.
    tap(scene->findWidget("ButtonGift2"));
    Node* dialog = scene->getChildByTag(LevelScene::kStarRewardTag);
    ASSERT_NE(dialog, nullptr);
    tap(seekNodeByName(dialog, "Get_Btn"));
    stepFrames(1);
    // The dialog has gone once the gift is taken, so its pointer must not be used from here on.
    EXPECT_EQ(scene->getChildByTag(LevelScene::kStarRewardTag), nullptr);
    EXPECT_TRUE(saves->isStarRewardGot(1, 16));
    EXPECT_EQ(scene->getGiftLook(1), LevelScene::GiftLook::Claimed);

    // Season 2 has won nothing yet.
    tap(scene->getSeasonButton(2));
    // Stars are counted for each season apart, so the 17 from season 1 do not help here.
    EXPECT_EQ(scene->getGiftLook(0), LevelScene::GiftLook::Locked);
    EXPECT_FLOAT_EQ(dynamic_cast<LoadingBar*>(scene->findWidget("ProgressBar_Gift"))->getPercent(), 0);
}

TEST_F(LevelSceneTest, AClaimableGiftOpensItsStarRewardAndShowsItClaimedAfter) {
    DataCenter* profile = DataCenter::getInstance();
    // Eight levels with 2 stars give exactly 16, which is already enough for the second gift.
    for (int level = 1; level <= 8; ++level) profile->getUserData()->setLevelStar(LevelData::keyOf(1, level), 2);
    LevelScene* scene = openLevels(1, 2, 1);
    ASSERT_EQ(scene->getGiftLook(1), LevelScene::GiftLook::Claimable);
    tap(scene->findWidget("ButtonGift2"));
    auto* gift = dynamic_cast<PopStarReward*>(scene->getChildByTag(LevelScene::kStarRewardTag));
    ASSERT_NE(gift, nullptr);
    // Read after the dialog has opened, so the difference of 1500 comes from taking the gift and
    // not from opening it.
    int goldBefore = profile->getGold();
    tap(gift->findWidget("Get_Btn"));
    EXPECT_EQ(profile->getGold() - goldBefore, 1500);
    EXPECT_EQ(scene->getChildByTag(LevelScene::kStarRewardTag), nullptr);
    EXPECT_EQ(scene->getGiftLook(1), LevelScene::GiftLook::Claimed);
}

}  // namespace
