#include <gtest/gtest.h>

#include "battle/ControlLayer.h"
#include "battle/GameSceneFixture.h"
#include "battle/GameWorld.h"
#include "combat/GameWeapon.h"
#include "combat/GameWeaponSystem.h"
#include "combat/Hero.h"
#include "dialogs/PopHelper.h"
#include "dialogs/PopItemGuider.h"
#include "dialogs/PopSetting.h"
#include "engine/Button.h"
#include "engine/Text.h"

namespace {

constexpr int kPistol = 1;
constexpr int kSmg = 20;
constexpr int kMedkit = 3;

class GameSceneTest : public GameSceneFixture {
protected:
    HeroData& heroRecord() { return DataCenter::getInstance()->getHeroData(); }

    // The pistol in slot 1 and the SMG in slot 2 with `stock` rounds.
    void armPistolAndSmg(int stock) {
        heroRecord().guns[kSmg] = stock;
        heroRecord().armedGuns[2] = kSmg;
    }

    std::string textOf(const std::string& name) {
        auto* label = dynamic_cast<Text*>(hud(name));
        return label ? label->getString() : "<no " + name + ">";
    }
};

TEST_F(GameSceneTest, MedicalKitIsKeptAtFullHealthAndUsedWhenHurt) {
    heroRecord().items[kMedkit] = 2;
    GameScene* scene = openBattle(GameWorld::kModeCampaign);
    ASSERT_NE(scene, nullptr);
    Hero* hero = scene->getWorld()->getHero();
    EXPECT_EQ(textOf("Label_HealthNum"), "2");

    tap(hud("Button_Health"));
    EXPECT_EQ(heroRecord().items[kMedkit], 2);
    EXPECT_TRUE(hero->isFullHp());

    damage = 200;
    MessageDispatcher::Instance()->DispatchMsg(0, 0, hero->getID(), Msg_Hit, &damage);
    int hurtHp = hero->getHp();
    tap(hud("Button_Health"));
    EXPECT_EQ(heroRecord().items[kMedkit], 1);
    EXPECT_GT(hero->getHp(), hurtHp);
    EXPECT_EQ(textOf("Label_HealthNum"), "1");
}

TEST_F(GameSceneTest, GunButtonsSwitchGunsBothWays) {
    armPistolAndSmg(600);
    GameScene* scene = openBattle(GameWorld::kModeCampaign);
    ASSERT_NE(scene, nullptr);
    GameWeaponSystem* weapons = scene->getWorld()->getHero()->getWeaponSystem();
    ASSERT_EQ(weapons->getCurrWeapon()->getGunId(), kPistol);

    tap(hud("Button_Right"));
    EXPECT_EQ(weapons->getCurrWeapon()->getGunId(), kSmg);
    EXPECT_EQ(textOf("Label_Clip"), "30/570");
    EXPECT_TRUE(hud("Button_BuyClip")->isVisible());

    tap(hud("Button_Left"));
    EXPECT_EQ(weapons->getCurrWeapon()->getGunId(), kPistol);
    EXPECT_EQ(textOf("Label_Clip").find("12/"), 0u);
    EXPECT_FALSE(hud("Button_BuyClip")->isVisible());
}

TEST_F(GameSceneTest, BoughtClipRefillsAnEmptyGunOnlyWhenPaidFor) {
    armPistolAndSmg(0);
    heroRecord().currSlotId = 2;
    const GunData& smg = DataCenter::getInstance()->getGunData(kSmg);
    heroRecord().gold.encode(smg.buyClipPrice - 1);
    GameScene* scene = openBattle(GameWorld::kModeCampaign);
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(heroRecord().inGameClips[kSmg], 0);
    EXPECT_GT(hud("Label_ClipLow")->getNumberOfRunningActions(), 0u);  // blinking

    tap(hud("Button_BuyClip"));  // one gold short
    EXPECT_EQ(heroRecord().guns[kSmg], 0);
    EXPECT_EQ(DataCenter::getInstance()->getGold(), smg.buyClipPrice - 1);

    heroRecord().gold.encode(smg.buyClipPrice + 10);
    tap(hud("Button_BuyClip"));
    EXPECT_EQ(DataCenter::getInstance()->getGold(), 10);
    EXPECT_EQ(textOf("Label_Gold"), "10");
    EXPECT_TRUE(hud("ProgressBar_Reload")->isVisible());
    stepSeconds(smg.reloadTime + 0.2f);
    EXPECT_EQ(heroRecord().inGameClips[kSmg], smg.Clip);
    EXPECT_EQ(heroRecord().guns[kSmg], smg.buyClipNum - smg.Clip);
    EXPECT_FALSE(hud("ProgressBar_Reload")->isVisible());
    EXPECT_TRUE(hud("Button_Reload")->isEnabled());
}

TEST_F(GameSceneTest, PauseButtonPausesTheWorldAndTheDialogStoresItsSwitches) {
    GameScene* scene = openBattle(GameWorld::kModeCampaign);
    ASSERT_NE(scene, nullptr);
    DataCenter* profile = DataCenter::getInstance();
    ASSERT_TRUE(profile->isBackgroundMusicEnabled());
    tap(hud("Button_Pause"));
    EXPECT_TRUE(profile->isPaused);
    auto* dialog = dynamic_cast<PopSetting*>(scene->getChildByTag(GameScene::kPauseTag));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), 999);
    EXPECT_FALSE(dialogWidget(GameScene::kPauseTag, "Button_Close")->isVisible());

    // The HUD beneath hears nothing while the dialog is up.
    float clock = profile->battleTime;
    stepSeconds(1);
    EXPECT_EQ(profile->battleTime, clock);

    tap(dialogWidget(GameScene::kPauseTag, "Button_Sound_On"));
    EXPECT_FALSE(profile->isBackgroundMusicEnabled());
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("Music", true));
    EXPECT_TRUE(dialogWidget(GameScene::kPauseTag, "Button_Sound_Off")->isVisible());
    tap(dialogWidget(GameScene::kPauseTag, "Button_Vibrate_On"));
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("Vibrate", true));

    tap(dialogWidget(GameScene::kPauseTag, "Button_Resume"));
    stepFrames(1);
    EXPECT_FALSE(profile->isPaused);
    EXPECT_EQ(scene->getChildByTag(GameScene::kPauseTag), nullptr);
    stepSeconds(1);
    EXPECT_GT(profile->battleTime, clock);
}

TEST_F(GameSceneTest, QuittingFromThePauseDialogEndsTheBattleAfterASecond) {
    GameScene* scene = openBattle(GameWorld::kModeCampaign);
    ASSERT_NE(scene, nullptr);
    tap(hud("Button_Pause"));
    tap(dialogWidget(GameScene::kPauseTag, "Button_Exit"));
    EXPECT_TRUE(scene->getWorld()->isBattleOver());
    EXPECT_EQ(scene->getOutcome(), GameScene::Outcome::End);
    tap(hud("Button_Pause"));  // ignored once the battle is over
    EXPECT_EQ(scene->getChildByTag(GameScene::kPauseTag), nullptr);
    stepSeconds(1.1f);
    EXPECT_EQ(results, std::vector<int>{0});
}

TEST_F(GameSceneTest, DyingInACampaignOffersReliveAndGivingUpLoses) {
    GameScene* scene = openBattle(GameWorld::kModeCampaign);
    ASSERT_NE(scene, nullptr);
    killHero();
    EXPECT_TRUE(DataCenter::getInstance()->isPaused);
    ASSERT_NE(scene->getChildByTag(GameScene::kReliveTag), nullptr);
    EXPECT_FALSE(dialogWidget(GameScene::kReliveTag, "Button_Free")->isVisible());  // no advertisement
    EXPECT_FALSE(scene->isBattleEnded());
    EXPECT_EQ(DataCenter::getInstance()->getDailyCycle().getCounter(DailyCycle::Counter::TotalDeadTimes), 1);

    tap(dialogWidget(GameScene::kReliveTag, "Button_No"));
    stepFrames(1);
    EXPECT_EQ(scene->getChildByTag(GameScene::kReliveTag), nullptr);
    EXPECT_TRUE(scene->getWorld()->isBattleOver());
    EXPECT_EQ(scene->getOutcome(), GameScene::Outcome::Lose);
    stepSeconds(3.1f);
    EXPECT_EQ(results, std::vector<int>{0});
}

TEST_F(GameSceneTest, DyingInSurviveEndsTheBattleAtOnce) {
    GameScene* scene = openBattle(GameWorld::kModeSurvive);
    ASSERT_NE(scene, nullptr);
    killHero();
    EXPECT_EQ(scene->getChildByTag(GameScene::kReliveTag), nullptr);
    EXPECT_TRUE(scene->isBattleEnded());
    EXPECT_TRUE(scene->getWorld()->isBattleOver());
    EXPECT_EQ(scene->getOutcome(), GameScene::Outcome::Lose);
    stepSeconds(3.1f);
    EXPECT_EQ(results, std::vector<int>{0});
}

TEST_F(GameSceneTest, FirstBattleShowsTheHelpPagesAndTheItemGuideInOrderThenResumes) {
    quietLevel(1, 1);
    GameScene* scene = openBattle(GameWorld::kModeCampaign, 1, 1);
    ASSERT_NE(scene, nullptr);
    for (int page = 0; page < PopHelper::kPages; ++page) {
        auto* helper = dynamic_cast<PopHelper*>(scene->getChildByTag(GameScene::kHelperTag));
        ASSERT_NE(helper, nullptr) << "page " << page;
        EXPECT_EQ(helper->getPage(), page);
        EXPECT_TRUE(DataCenter::getInstance()->isPaused);
        tap(dialogWidget(GameScene::kHelperTag, "Iknow_Btn"));
        stepFrames(1);
    }
    EXPECT_EQ(scene->getChildByTag(GameScene::kHelperTag), nullptr);
    auto* guide = dynamic_cast<PopItemGuider*>(scene->getChildByTag(GameScene::kItemGuideTag));
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getPage(), 0);
    EXPECT_TRUE(DataCenter::getInstance()->isPaused);
    tap(dialogWidget(GameScene::kItemGuideTag, "Iknow_Btn"));
    stepFrames(1);
    EXPECT_EQ(scene->getChildByTag(GameScene::kItemGuideTag), nullptr);
    EXPECT_FALSE(DataCenter::getInstance()->isPaused);
}

TEST_F(GameSceneTest, StarterGunOfferGivesItsRoundsAndCannotBeDeclined) {
    quietLevel(1, 3);
    GameScene* scene = openBattle(GameWorld::kModeCampaign, 1, 3);
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->getChildByTag(GameScene::kTempUseTag), nullptr);
    EXPECT_EQ(scene->getTrialKind(), 3);
    EXPECT_EQ(heroRecord().guns[kSmg], 1000);  // before any button is pressed
    EXPECT_TRUE(DataCenter::getInstance()->isPaused);

    Widget* no = dialogWidget(GameScene::kTempUseTag, "Button_No");
    Vec2 noPlace = centreOf(no);
    stepFrames(2);
    EXPECT_FALSE(no->isVisible());
    touch(noPlace);
    stepFrames(1);
    ASSERT_NE(scene->getChildByTag(GameScene::kTempUseTag), nullptr);

    tap(dialogWidget(GameScene::kTempUseTag, "Button_Yes"));
    stepFrames(1);
    EXPECT_EQ(scene->getChildByTag(GameScene::kTempUseTag), nullptr);
    EXPECT_EQ(heroRecord().armedGuns[2], kSmg);
    EXPECT_EQ(scene->getWorld()->getHero()->getWeaponSystem()->getCurrWeapon()->getGunId(), kSmg);
    // The guide to the new gun; the battle waits for it.
    auto* guide = dynamic_cast<PopItemGuider*>(scene->getChildByTag(GameScene::kItemGuideTag));
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getPage(), 1);
    EXPECT_TRUE(DataCenter::getInstance()->isPaused);
    tap(dialogWidget(GameScene::kItemGuideTag, "Iknow_Btn"));
    stepFrames(1);
    EXPECT_FALSE(DataCenter::getInstance()->isPaused);
}

TEST_F(GameSceneTest, TrialOfKindTwoLendsRoundsByLevel) {
    struct Case {
        int level;
        int rounds;
    };
    for (Case c : {Case{5, 80}, Case{6, 100}}) {
        quietLevel(1, c.level);
        GameScene* scene = openBattle(GameWorld::kModeCampaign, 1, c.level);
        ASSERT_NE(scene, nullptr);
        ASSERT_NE(scene->getChildByTag(GameScene::kTempUseTag), nullptr) << c.level;
        EXPECT_EQ(scene->getTrialKind(), 2);
        tap(dialogWidget(GameScene::kTempUseTag, "Button_Yes"));
        stepFrames(1);
        EXPECT_FALSE(DataCenter::getInstance()->isPaused);
        EXPECT_EQ(heroRecord().currSlotId, DataCenter::kTrialSlot);
        EXPECT_EQ(heroRecord().inGameClips[47], c.rounds) << c.level;
        EXPECT_EQ(textOf("Label_Clip"), std::to_string(c.rounds) + "/0");
        Director::getInstance()->reset();
        heroRecord() = HeroData();
        DataCenter::getInstance()->initData();
    }
}

TEST_F(GameSceneTest, BattleClockShowsMinutesAndSeconds) {
    GameScene* scene = openBattle(GameWorld::kModeCampaign);
    ASSERT_NE(scene, nullptr);
    DataCenter::getInstance()->battleTime = 75;
    scene->getWorld()->pauseGame();  // the clock display still runs
    stepSeconds(1.05f);
    EXPECT_EQ(textOf("AtlasLabel_Time"), "01.15");
    EXPECT_FALSE(hud("Label_Score")->isVisible());
    EXPECT_TRUE(hud("ProgressBar_Blood")->isVisible());
}

TEST_F(GameSceneTest, TDModeCountsDownAndEndsWithinASecondOfTheClock) {
    GameScene* scene = openBattle(GameWorld::kModeTD);
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(scene->getShootControl()->getShootMode());
    EXPECT_FALSE(hud("ProgressBar_Blood")->isVisible());
    stepSeconds(1.05f);
    EXPECT_NE(textOf("Label_Score").find("118"), std::string::npos) << textOf("Label_Score");
    scene->getWorld()->setTDTime(0.5f);
    stepSeconds(1.5f);
    EXPECT_TRUE(scene->isBattleEnded());
    EXPECT_EQ(scene->getOutcome(), GameScene::Outcome::End);
    stepSeconds(3.1f);
    EXPECT_EQ(results, std::vector<int>{0});
}

TEST_F(GameSceneTest, HudFollowsTheVisibleEdgesOfAWideScreen) {
    Director* director = Director::getInstance();
    director->setFrameSize(Size(1280, 720));
    director->setDesignResolutionSize(800, 480, ResolutionPolicy::FixedHeight);
    VisibleRect::refresh();
    GameScene* scene = openBattle(GameWorld::kModeCampaign);
    ASSERT_NE(scene, nullptr);
    float right = VisibleRect::right().x;
    float left = VisibleRect::left().x;
    ASSERT_GT(right, 800);
    EXPECT_NEAR(centreOf(hud("Button_Pause")).x, right - 38, 1);
    EXPECT_NEAR(centreOf(hud("Image_Gold")).x, left + 164, 1);
    EXPECT_NEAR(centreOf(hud("AtlasLabel_Time")).x, VisibleRect::center().x, 1);
    EXPECT_NEAR(scene->getShootControl()->getPosition().x, right - 100, 1);
}

}  // namespace
