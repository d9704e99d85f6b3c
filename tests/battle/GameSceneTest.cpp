/*
 * Plays whole battles on the headless engine and checks what a player would notice: HUD text,
 * dialogs, the hero record, the outcome and the result scene. A test first writes the hero record
 * or wave file it needs, since the battle picks these up while it opens, then calls openBattle and
 * acts through taps, keys, controller axes or hit messages. Effects are read back from the HUD,
 * the scene and the shared DataCenter. Frames must be stepped by hand wherever a dialog closes, a
 * timer runs or a scene changes. Battles share the DataCenter and the Director, so tests that open
 * several in a row reset the Director between them.
 */
#include <gtest/gtest.h>

#include "battle/BattleSummary.h"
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
#include "engine/ControllerDispatcher.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/TextAtlas.h"

namespace {

// Gun ids are keys into `guns` and `inGameClips` and the values stored in `armedGuns`; the medkit
// number is a key into `items`.
constexpr int kPistol = 1;
constexpr int kSmg = 20;
constexpr int kMedkit = 3;

class GameSceneTest : public GameSceneFixture {
protected:
    // Hands out the live record, not a copy, so a write before openBattle shapes the battle and a
    // read afterwards sees what the battle changed.
    HeroData& heroRecord() { return DataCenter::getInstance()->getHeroData(); }

    // The pistol in slot 1 and the SMG in slot 2 with `stock` rounds.
    void armPistolAndSmg(int stock) {
        // `guns` maps a gun id to its rounds, while `armedGuns` maps a slot to a gun id. Slot 1 is
        // not written here: the pistol in it comes with the record the fixture set up.
        heroRecord().guns[kSmg] = stock;
        heroRecord().armedGuns[2] = kSmg;
    }

    // A window of the given size and policy, with nothing on the screen yet.
    struct Window {
        // The frame is in window pixels; the design size stays 800 x 480. With FixedHeight a 1280
        // x 720 frame scales by 1.5 and shows about 853 x 480 points. With FixedWidth a 1024 x 768
        // frame scales by 1.28 and shows 800 x 600.
        Size frame;
        ResolutionPolicy policy;
    };
    // The order matters: the reset clears the scene of the previous window, the sizes come next,
    // and the visible edges are refreshed last because they follow from both sizes. The battle has
    // to be opened after this call to be laid out for the new window.
    static void useWindow(const Window& window) {
        Director* director = Director::getInstance();
        director->reset();
        director->setFrameSize(window.frame);
        director->setDesignResolutionSize(800, 480, window.policy);
        VisibleRect::refresh();
    }

    // HUD numbers are drawn by two unrelated widget classes, so both casts are tried. A missing
    // widget is null, fails both casts and yields the placeholder, which makes the comparison fail
    // with the widget's name instead of crashing. A battle must be running, because the lookup
    // goes through the running scene.
    std::string textOf(const std::string& name) {
        if (auto* label = dynamic_cast<Text*>(hud(name))) return label->getString();
        if (auto* digits = dynamic_cast<TextAtlas*>(hud(name))) return digits->getString();
        return "<no " + name + ">";
    }
};

// One button is tapped twice, at full health and after a hit, so the kit count shows that health
// decides whether the tap costs anything: 2 stays 2, then becomes 1.
TEST_F(GameSceneTest, MedicalKitIsKeptAtFullHealthAndUsedWhenHurt) {
    heroRecord().items[kMedkit] = 2;
    GameScene* scene = openBattle(GameWorld::kModeCampaign);
    ASSERT_NE(scene, nullptr);
    Hero* hero = scene->getWorld()->getHero();
    EXPECT_EQ(textOf("Label_HealthNum"), "2");

    tap(hud("Button_Health"));
    EXPECT_EQ(heroRecord().items[kMedkit], 2);
    EXPECT_TRUE(hero->isFullHp());

    // The message carries the address of the value, which is why the damage sits in a fixture
    // member and not in a temporary. With a delay of 0 the hit has landed by the next line, so the
    // health can be read without stepping a frame.
    damage = 200;
    MessageDispatcher::Instance()->DispatchMsg(0, 0, hero->getID(), Msg_Hit, &damage);
    int hurtHp = hero->getHp();
    Widget* flash = hud("Image_Hurt");
    EXPECT_EQ(flash->getColor(), (Color3B{255, 0, 0}));
    EXPECT_GT(flash->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(DataCenter::getInstance()->heroBattleStatistics().hpRate,
                    float(hurtHp) / float(heroRecord().getMaxHp()));
    // The healed amount is not pinned down, just that health rises above the value noted after the
    // hit and that one kit is gone from both the record and the label.
    tap(hud("Button_Health"));
    EXPECT_EQ(heroRecord().items[kMedkit], 1);
    EXPECT_GT(hero->getHp(), hurtHp);
    EXPECT_EQ(textOf("Label_HealthNum"), "1");
}

// Goes from slot 1 to slot 2 and back, checking the weapon system and the HUD after both taps, so
// a label left showing the previous gun would fail.
TEST_F(GameSceneTest, GunButtonsSwitchGunsBothWays) {
    armPistolAndSmg(600);
    GameScene* scene = openBattle(GameWorld::kModeCampaign);
    ASSERT_NE(scene, nullptr);
    GameWeaponSystem* weapons = scene->getWorld()->getHero()->getWeaponSystem();
    ASSERT_EQ(weapons->getCurrWeapon()->getGunId(), kPistol);

    tap(hud("Button_Right"));
    EXPECT_EQ(weapons->getCurrWeapon()->getGunId(), kSmg);
    // The stock of 600 is split when the gun is loaded: 30 rounds in the clip and 600 - 30 = 570
    // in reserve.
    EXPECT_EQ(textOf("Label_Clip"), "30/570");
    EXPECT_TRUE(hud("Button_BuyClip")->isVisible());

    tap(hud("Button_Left"));
    EXPECT_EQ(weapons->getCurrWeapon()->getGunId(), kPistol);
    // A position of 0 means that the text starts with "12/". The pistol's reserve after the slash
    // is left open.
    EXPECT_EQ(textOf("Label_Clip").find("12/"), 0u);
    EXPECT_FALSE(hud("Button_BuyClip")->isVisible());
}

// Runs the same tap twice with different purses. One gold short must leave both rounds and gold
// untouched; with enough gold the purchase goes through and starts a reload by itself, because the
// clip in the gun is empty.
TEST_F(GameSceneTest, BoughtClipRefillsAnEmptyGunOnlyWhenPaidFor) {
    armPistolAndSmg(0);
    // Set before the battle opens, so that the hero enters with the empty SMG in hand and the
    // low-clip label blinks from the start.
    heroRecord().currSlotId = 2;
    const GunData& smg = DataCenter::getInstance()->getGunData(kSmg);
    // Gold is stored in encoded form: it is written through `encode` and read back through
    // getGold, so the raw field is not compared.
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
    // The purse held the price plus 10, so exactly 10 is left, in the profile and on the label
    // alike.
    EXPECT_EQ(DataCenter::getInstance()->getGold(), 10);
    EXPECT_EQ(textOf("Label_Gold"), "10");
    EXPECT_TRUE(hud("ProgressBar_Reload")->isVisible());
    // The extra 0.2 seconds carry the test past the end of the reload, which completes on a frame
    // and not at the exact reload time.
    stepSeconds(smg.reloadTime + 0.2f);
    EXPECT_EQ(heroRecord().inGameClips[kSmg], smg.Clip);
    // A purchase adds buyClipNum rounds to a stock of 0, and the reload then moves one clip out of
    // it. A bundle of 90 with a clip of 30, for example, would leave 60 in reserve.
    EXPECT_EQ(heroRecord().guns[kSmg], smg.buyClipNum - smg.Clip);
    EXPECT_FALSE(hud("ProgressBar_Reload")->isVisible());
    EXPECT_TRUE(hud("Button_Reload")->isEnabled());
}

// Follows one pause from the tap to the resumed clock. The switches are changed while the world
// stands still, and their values are checked in UserDefault as well as in the profile, because
// they have to outlast the battle.
TEST_F(GameSceneTest, PauseButtonPausesTheWorldAndTheDialogStoresItsSwitches) {
    GameScene* scene = openBattle(GameWorld::kModeCampaign);
    ASSERT_NE(scene, nullptr);
    DataCenter* profile = DataCenter::getInstance();
    // The switch tests below start from music being on: that is the state in which Button_Sound_On
    // is the one to tap.
    ASSERT_TRUE(profile->isBackgroundMusicEnabled());
    tap(hud("Button_Pause"));
    EXPECT_TRUE(profile->isPaused);
    auto* dialog = dynamic_cast<PopSetting*>(scene->getChildByTag(GameScene::kPauseTag));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), 999);
    EXPECT_FALSE(dialogWidget(GameScene::kPauseTag, "Button_Close")->isVisible());

    // The HUD beneath hears nothing while the dialog is up.
    float clock = profile->battleTime;
    // The clock is compared for exact equality, since a paused battle adds no time at all. The
    // same reading serves as the lower bound after the resume.
    stepSeconds(1);
    EXPECT_EQ(profile->battleTime, clock);

    tap(dialogWidget(GameScene::kPauseTag, "Button_Sound_On"));
    EXPECT_FALSE(profile->isBackgroundMusicEnabled());
    // The fallback passed here is true, so false can come back only if the switch was really
    // written. With a fallback of false the check would pass on an empty store.
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("Music", true));
    EXPECT_TRUE(dialogWidget(GameScene::kPauseTag, "Button_Sound_Off")->isVisible());
    tap(dialogWidget(GameScene::kPauseTag, "Button_Vibrate_On"));
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("Vibrate", true));

    tap(dialogWidget(GameScene::kPauseTag, "Button_Resume"));
    // The dialog leaves the scene during the next frame, so its tag is looked up after a step.
    stepFrames(1);
    EXPECT_FALSE(profile->isPaused);
    EXPECT_EQ(scene->getChildByTag(GameScene::kPauseTag), nullptr);
    stepSeconds(1);
    EXPECT_GT(profile->battleTime, clock);
}

// Leaving through the dialog gives the outcome End, distinct from Lose. The world is over at once,
// but the result scene follows about a second later, and during that gap the pause button must not
// open a new dialog.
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
    // The vector holds the outcomes the result scene reported once its awards were written, so
    // this also proves that it was opened just once. End arrives there as 0, the same number as
    // Lose.
    EXPECT_EQ(results, std::vector<int>{0});
}

// Death has two stages in this mode. The killing hit pauses the battle and puts up the offer while
// the battle still counts as not ended; refusing the offer is what turns it into a loss. The death
// itself is counted in the first stage, whatever the player then answers.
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
    // A lost battle holds its screen longer than one that was quit, hence a wait of just over
    // three seconds here against just over one there.
    stepSeconds(3.1f);
    EXPECT_EQ(results, std::vector<int>{0});
}

// The counterpart of the campaign death: with no offer to wait for, the same hit ends the battle
// in the same call, so no frame is stepped before the checks.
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
    // The wave file has to be replaced before the battle opens and reads it. With no enemy on the
    // field, nothing but the dialogs can affect what the test sees.
    quietLevel(1, 1);
    GameScene* scene = openBattle(GameWorld::kModeCampaign, 1, 1);
    ASSERT_NE(scene, nullptr);
    // All help pages use the same tag, one dialog after another. The pointer is therefore fetched
    // again in every round: the tap removes the current dialog, and the following frame has the
    // next page in its place.
    for (int page = 0; page < PopHelper::kPages; ++page) {
        auto* helper = dynamic_cast<PopHelper*>(scene->getChildByTag(GameScene::kHelperTag));
        ASSERT_NE(helper, nullptr) << "page " << page;
        EXPECT_EQ(helper->getPage(), page);
        EXPECT_TRUE(DataCenter::getInstance()->isPaused);
        tap(dialogWidget(GameScene::kHelperTag, "Iknow_Btn"));
        stepFrames(1);
    }
    EXPECT_EQ(scene->getChildByTag(GameScene::kHelperTag), nullptr);
    // The item guide appears in the same frame in which the last help page goes, so the battle
    // stays paused across the change and resumes only after this last tap.
    auto* guide = dynamic_cast<PopItemGuider*>(scene->getChildByTag(GameScene::kItemGuideTag));
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getPage(), 0);
    EXPECT_TRUE(DataCenter::getInstance()->isPaused);
    tap(dialogWidget(GameScene::kItemGuideTag, "Iknow_Btn"));
    stepFrames(1);
    EXPECT_EQ(scene->getChildByTag(GameScene::kItemGuideTag), nullptr);
    EXPECT_FALSE(DataCenter::getInstance()->isPaused);
}

// The rounds are in the record as soon as the offer is on the screen, while the gun is put into
// slot 2 and into the hero's hand by the Yes button. Accepting leads straight to a guide page, and
// the battle remains paused until that is closed too.
TEST_F(GameSceneTest, StarterGunOfferGivesItsRoundsAndCannotBeDeclined) {
    quietLevel(1, 3);
    GameScene* scene = openBattle(GameWorld::kModeCampaign, 1, 3);
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->getChildByTag(GameScene::kTempUseTag), nullptr);
    EXPECT_EQ(scene->getTrialKind(), 3);
    EXPECT_EQ(heroRecord().guns[kSmg], 1000);  // before any button is pressed
    EXPECT_TRUE(DataCenter::getInstance()->isPaused);

    Widget* no = dialogWidget(GameScene::kTempUseTag, "Button_No");
    // The place is kept so that a touch can be sent to where the hidden button lies. The offer
    // must still be there afterwards, which shows that hiding the button also stops it from
    // answering.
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
    // The guide has separate pages: 0 closes the first battle's help, 1 belongs to the gun
    // accepted here.
    EXPECT_EQ(guide->getPage(), 1);
    EXPECT_TRUE(DataCenter::getInstance()->isPaused);
    tap(dialogWidget(GameScene::kItemGuideTag, "Iknow_Btn"));
    stepFrames(1);
    EXPECT_FALSE(DataCenter::getInstance()->isPaused);
}

// Accepting a loan of this kind resumes the battle without a guide page and selects the trial
// slot. The lent rounds all go into the clip and none into reserve, so level 5 reads "80/0" and
// level 6 "100/0".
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
        // Clears the way for the next case. The scene goes first, then the record it was using is
        // replaced; otherwise the gun and slot lent on level 5 would carry over into level 6.
        Director::getInstance()->reset();
        heroRecord() = HeroData();
        DataCenter::getInstance()->initData();
    }
}

TEST_F(GameSceneTest, BattleClockShowsMinutesAndSeconds) {
    GameScene* scene = openBattle(GameWorld::kModeCampaign);
    ASSERT_NE(scene, nullptr);
    // 75 seconds are one minute and 15 seconds, shown as "01.15". The world is paused before the
    // display gets its second to refresh: a running clock would be past 76 by then and read
    // "01.16".
    DataCenter::getInstance()->battleTime = 75;
    scene->getWorld()->pauseGame();  // the clock display still runs
    stepSeconds(1.05f);
    EXPECT_EQ(textOf("AtlasLabel_Time"), "01.15");
    EXPECT_FALSE(hud("Label_Score")->isVisible());
    EXPECT_TRUE(hud("ProgressBar_Blood")->isVisible());
    EXPECT_EQ(textOf("Label_LevelName"), "1-2 Empty Streets");
}

TEST_F(GameSceneTest, FreeReliveResumesWithFullHealthAndAnInvulnerablePeriod) {
    GameScene* scene = openBattle(GameWorld::kModeExpert);
    ASSERT_NE(scene, nullptr);
    killHero();
    ASSERT_NE(scene->getChildByTag(GameScene::kReliveTag), nullptr);
    scene->removeChildByTag(GameScene::kReliveTag);
    // The handler's answer is given directly and the dialog removed by hand, because the free
    // button is hidden when there is no advertisement to show. No frame runs before the checks, so
    // the invulnerable time is still at its full length.
    scene->onRelivePopCallback(PopReliveHandler::ReliveFree);
    Hero* hero = scene->getWorld()->getHero();
    EXPECT_FALSE(DataCenter::getInstance()->isPaused);
    EXPECT_TRUE(hero->isFullHp());
    EXPECT_FLOAT_EQ(hero->getUnhurtTimer(), Hero::kUnhurtSeconds);
    EXPECT_FALSE(scene->getWorld()->isBattleOver());
    EXPECT_EQ(scene->getOutcome(), GameScene::Outcome::Running);
}

TEST_F(GameSceneTest, TDModeCountsDownAndEndsWithinASecondOfTheClock) {
    GameScene* scene = openBattle(GameWorld::kModeTD);
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(scene->getShootControl()->getShootMode());
    EXPECT_FALSE(hud("ProgressBar_Blood")->isVisible());
    // Of the 120 seconds the mode starts with, about 118.95 are left, and the label shows whole
    // seconds without rounding up: 118.
    stepSeconds(1.05f);
    EXPECT_NE(textOf("Label_Score").find("118"), std::string::npos) << textOf("Label_Score");
    // Shortens the wait to half a second. The end may be noticed up to a second after the clock
    // runs out, so 1.5 seconds cover the latest case. Running out of time gives End, not Lose.
    scene->getWorld()->setTDTime(0.5f);
    stepSeconds(1.5f);
    EXPECT_TRUE(scene->isBattleEnded());
    EXPECT_EQ(scene->getOutcome(), GameScene::Outcome::End);
    stepSeconds(3.1f);
    EXPECT_EQ(results, std::vector<int>{0});
}

TEST_F(GameSceneTest, HudFollowsTheVisibleEdgesOfWideAndNarrowScreens) {
    const Window cases[] = {
        {Size(1280, 720), ResolutionPolicy::FixedHeight},
        {Size(1024, 768), ResolutionPolicy::FixedWidth},
    };
    for (Window c : cases) {
        useWindow(c);
        GameScene* scene = openBattle(GameWorld::kModeCampaign);
        ASSERT_NE(scene, nullptr);
        Vec2 leftBottom = VisibleRect::leftBottom();
        Vec2 rightTop = VisibleRect::rightTop();
        // Guards the test itself: if the visible area were no larger than the design size, widgets
        // left at fixed design positions would pass as well.
        ASSERT_TRUE(rightTop.x > 800 || rightTop.y > 480) << c.frame.width;
        Vec2 pause = centreOf(hud("Button_Pause"));
        // Offsets are measured from the nearest visible corner, not from the design size. In the
        // wide window the right edge lies near 853, so the button's centre is expected near 815;
        // in the narrow one the top edge is at 600, so it is expected at 562.
        EXPECT_NEAR(pause.x, rightTop.x - 38, 1) << c.frame.width;
        EXPECT_NEAR(pause.y, rightTop.y - 38, 1) << c.frame.width;
        EXPECT_NEAR(centreOf(hud("Image_Gold")).x, leftBottom.x + 164, 1);
        EXPECT_NEAR(centreOf(hud("Button_Reload")).y, leftBottom.y + 60, 1);
        EXPECT_NEAR(centreOf(hud("AtlasLabel_Time")).x, VisibleRect::center().x, 1);
        EXPECT_NEAR(scene->getShootControl()->getPosition().x, rightTop.x - 100, 1);
        EXPECT_NEAR(scene->getMoveControl()->getPosition().y, leftBottom.y + 100, 1);
    }
}

// The gun corner of the HUD, widget by widget, in every window shape: nothing sits on anything else
// (the buy-clip price used to lie on the next-gun arrow).
TEST_F(GameSceneTest, TheGunCornerOfTheHudDoesNotOverlapItself) {
    const Window cases[] = {
        {Size(800, 480), ResolutionPolicy::FixedWidth},
        {Size(1280, 720), ResolutionPolicy::FixedHeight},
        {Size(1024, 768), ResolutionPolicy::FixedWidth},
    };
    const char* const names[] = {"Button_Left",  "Button_Right",  "Image_Gun",     "Label_Clip",
                                 "Button_BuyClip", "Image_Gold_0", "Label_BuyClip", "Button_Reload",
                                 "Button_Health", "Button_Landmine"};
    // Both corners are converted to world space and the size is taken from their difference, so
    // offsets and scaling of the parents are included. This fits upright widgets, whose lower left
    // corner stays the lower left one.
    auto boxOf = [](const Node* node) {
        const Vec2 low = node->convertToWorldSpace(Vec2());
        const Vec2 high = node->convertToWorldSpace(Vec2(node->getContentSize().width, node->getContentSize().height));
        return Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    };
    // The comparisons are strict, so boxes that merely share an edge do not count: one ending at x
    // = 100 and another starting at x = 100 pass.
    auto overlap = [](const Rect& a, const Rect& b) {
        return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
    };
    for (Window c : cases) {
        useWindow(c);
        heroRecord().guns[kSmg] = 100;  // a gun whose clips are sold, so the price shows
        heroRecord().armedGuns[2] = kSmg;
        heroRecord().currSlotId = 2;
        GameScene* scene = openBattle(GameWorld::kModeCampaign);
        ASSERT_NE(scene, nullptr);
        std::vector<std::pair<std::string, Rect>> boxes;
        for (const char* name : names) {
            Widget* widget = hud(name);
            ASSERT_NE(widget, nullptr) << name;
            boxes.emplace_back(name, boxOf(widget));
        }
        // The shoot control is not among the HUD widgets found by name, so its base is measured
        // separately and joins the same comparison.
        boxes.emplace_back("shoot control", boxOf(scene->getShootControl()->getBase()));
        for (size_t i = 0; i < boxes.size(); ++i) {
            // Starting at i + 1 visits a pair once and spares a box the comparison with itself: 11
            // boxes give 55 pairs for one window. EXPECT, not ASSERT, lets one run report all the
            // overlaps.
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                EXPECT_FALSE(overlap(boxes[i].second, boxes[j].second))
                    << boxes[i].first << " and " << boxes[j].first << " in " << c.frame.width << " x " << c.frame.height;
            }
        }
        Director::getInstance()->reset();
    }
}

TEST_F(GameSceneTest, ABrokenHudLayoutBuildsNoBattleScreen) {
    // The text breaks off inside a tag, so it cannot be parsed. The scene must then refuse to be
    // built as a whole and return null, not come up without its HUD. scene() is called directly
    // because openBattle would pass the result straight on to the director.
    overrideResource("ui/GamePanel.csb", "<layout version=\"1\"><widget type=\"Panel\"");
    DataCenter::getInstance()->currMode = GameWorld::kModeCampaign;
    EXPECT_EQ(GameScene::scene(), nullptr);
}

TEST_F(GameSceneTest, QuittingABattleOpensTheResultScene) {
    GameScene* battle = openBattle(GameWorld::kModeCampaign);
    ASSERT_NE(battle, nullptr);
    tap(hud("Button_Pause"));
    tap(dialogWidget(GameScene::kPauseTag, "Button_Exit"));
    // Three spans in a row: the second before the result opens, the fade between the scenes, and a
    // small margin. After the fade the battle is no longer the running scene.
    stepSeconds(1.1f + GameScene::kResultFadeSeconds + 0.1f);
    EXPECT_EQ(GameScene::running(), nullptr);
    ResultScene* result = MenuLayer::running<ResultScene>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getOutcome(), 0);
    EXPECT_EQ(results, std::vector<int>{0});
}

// A battle that ended stands still behind the result while it fades out: a won battle is not
// paused, yet its clock must not run on into the next screen.
TEST_F(GameSceneTest, ABattleFadingOutStandsStill) {
    overrideResource("data/1_2.xml",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Waves>\n"
                     "    <Wave wave=\"1\" cd=\"0.5\" garrow=\"1\" num=\"1\"/>\n</Waves>\n");
    GameScene* scene = openBattle(GameWorld::kModeCampaign, 1, 2);
    ASSERT_NE(scene, nullptr);
    GameWorld* w = scene->getWorld();
    // The limit of 600 frames, about ten seconds, keeps a missing enemy from hanging the test; the
    // assertion below then reports it. The same guard is used for the wait until the win.
    for (int frame = 0; frame < 600 && w->getEnemies().empty(); ++frame) stepFrames(1);
    ASSERT_EQ(w->getEnemies().size(), 1u);
    damage = 1e9f;
    // The hero is named as the sender, so the hit is credited to it. Killing the one enemy of the
    // single wave is what wins the battle.
    MessageDispatcher::Instance()->DispatchMsg(0, w->getHero()->getID(), w->getEnemies().front()->getID(), Msg_Hit,
                                               &damage);
    for (int frame = 0; frame < 600 && scene->getOutcome() != GameScene::Outcome::Win; ++frame) stepFrames(1);
    ASSERT_EQ(scene->getOutcome(), GameScene::Outcome::Win);
    // Waits until the delay is over and the fade has begun, so the clock is noted while both
    // scenes are alive. The second step outlasts the fade, giving a clock that still ran time to
    // show a difference.
    stepSeconds(GameScene::kResultDelaySeconds + 0.1f);  // the result is fading in now
    const float clock = DataCenter::getInstance()->battleTime;
    stepSeconds(GameScene::kResultFadeSeconds + 0.5f);
    EXPECT_NE(MenuLayer::running<ResultScene>(), nullptr);
    EXPECT_FLOAT_EQ(DataCenter::getInstance()->battleTime, clock);
}

// Kills are booked under the hero's identity, which is the hero key only in a process's first battle.
TEST_F(GameSceneTest, SurviveScoreReadsTheRecordTheKillsAreBookedUnderInEveryBattle) {
    for (int battle = 1; battle <= 2; ++battle) {
        SCOPED_TRACE(battle);
        // Ends the previous battle but leaves the process running, so the second round gets a hero
        // with a new identity. Code that looked up the kills by the hero key would pass in round 1
        // and fail in round 2.
        Director::getInstance()->reset();
        GameScene* scene = openBattle(GameWorld::kModeSurvive);
        ASSERT_NE(scene, nullptr);
        GameWorld* w = scene->getWorld();
        GameBot* enemy = w->createEnemyByID(2, w->getHero()->getPosition() + Vec2(300, 0), false);
        ASSERT_NE(enemy, nullptr);
        damage = 1e9f;
        MessageDispatcher::Instance()->DispatchMsg(0, w->getHero()->getID(), enemy->getID(), Msg_Hit, &damage);
        // A kill scores the hit points of the enemy's data entry. One enemy dies in either round,
        // so the same number is expected twice: the score does not add up across battles.
        const int score = static_cast<int>(DataCenter::getInstance()->getEnemyDataById(2).hp);
        scene->updateScore();
        EXPECT_NE(textOf("Label_Score").find(std::to_string(score)), std::string::npos) << textOf("Label_Score");
        // The summary works out the score on its own path, so it is checked beside the HUD label:
        // both must find the kills under the same identity.
        BattleSummary summary;
        summary.observe();
        EXPECT_NE(summary.toJson().find("\"score\":" + std::to_string(score)), std::string::npos) << summary.toJson();
    }
}

}  // namespace

namespace {

// Sends keys and controller axes through their dispatchers instead of touches and checks that they
// reach the same hero, on-screen stick and HUD buttons.
class DesktopControlsTest : public GameSceneFixture {
protected:
    static void key(KeyCode code, bool pressed) {
        Director::getInstance()->getKeyDispatcher()->dispatchKey(code, pressed);
    }
};

// Covers held keys, which act until they are released, and keys that stand for a button and act on
// the press alone. The health, back and pause keys are therefore never released here.
TEST_F(DesktopControlsTest, KeysMoveFireAndPressTheHudButtons) {
    DataCenter::getInstance()->getHeroData().items[3] = 1;
    GameScene* scene = openBattle(GameWorld::kModeCampaign);
    ASSERT_NE(scene, nullptr);
    Hero* hero = scene->getWorld()->getHero();
    Sprite* knob = scene->getMoveControl()->getKnob();
    Vec2 rest = scene->getMoveControl()->getBase()->getPosition();

    key(KeyCode::D, true);
    key(KeyCode::W, true);
    EXPECT_GT(hero->getVelocity().x, 0);
    EXPECT_GT(hero->getVelocity().y, 0);
    EXPECT_GT(knob->getPosition().distance(rest), 40);  // the stick shows it
    key(KeyCode::D, false);
    key(KeyCode::W, false);
    EXPECT_EQ(hero->getVelocity().length(), 0);
    // The hero stops on release, but the knob glides back to its rest, so it needs a moment before
    // its position is compared.
    stepSeconds(0.3f);
    EXPECT_LT(knob->getPosition().distance(rest), 0.5f);

    key(KeyCode::Space, true);
    EXPECT_TRUE(hero->getFireAuto());
    key(KeyCode::Space, false);
    EXPECT_FALSE(hero->getFireAuto());

    key(KeyCode::H, true);  // full health: kept
    EXPECT_EQ(DataCenter::getInstance()->getHeroData().items[3], 1);
    key(KeyCode::Back, true);
    EXPECT_TRUE(DataCenter::getInstance()->isPaused);
    EXPECT_NE(scene->getChildByTag(GameScene::kPauseTag), nullptr);
    key(KeyCode::P, true);  // P toggles the pause: the dialog resumes
    stepFrames(1);
    EXPECT_EQ(scene->getChildByTag(GameScene::kPauseTag), nullptr);
    EXPECT_FALSE(DataCenter::getInstance()->isPaused);
}

// No key event reaches the new battle when it opens, so its controls must take up the keys that
// are already down. The releases afterwards must reach the new hero, or it would walk and fire
// without end.
TEST_F(DesktopControlsTest, KeysHeldThroughARestartStillMoveAndFire) {
    ASSERT_NE(openBattle(GameWorld::kModeCampaign), nullptr);
    key(KeyCode::Space, true);
    key(KeyCode::D, true);
    // The battle starts again while both keys stay down.
    Director::getInstance()->replaceScene(GameScene::scene());
    stepFrames(2);
    // Fetched through the running scene, because the hero of the first battle belongs to the scene
    // that was replaced.
    Hero* hero = GameScene::running()->getWorld()->getHero();
    EXPECT_TRUE(hero->getFireAuto());
    EXPECT_GT(hero->getVelocity().x, 0);
    key(KeyCode::Space, false);
    key(KeyCode::D, false);
    EXPECT_FALSE(hero->getFireAuto());
    EXPECT_EQ(hero->getVelocity().length(), 0);
}

TEST_F(DesktopControlsTest, ControllerSticksMoveAndAimInTDMode) {
    GameScene* scene = openBattle(GameWorld::kModeTD);
    ASSERT_NE(scene, nullptr);
    Hero* hero = scene->getWorld()->getHero();
    ControllerDispatcher* pads = ControllerDispatcher::getInstance();
    pads->dispatchAxis(0, ControllerAxis::LeftX, -1.0f);
    EXPECT_LT(hero->getVelocity().x, 0);
    // A value inside the dead zone is not merely ignored: it counts as letting go, so the movement
    // started by the full deflection ends here.
    pads->dispatchAxis(0, ControllerAxis::LeftX, 0.1f);  // inside the dead zone
    EXPECT_EQ(hero->getVelocity().length(), 0);

    pads->dispatchAxis(0, ControllerAxis::RightY, -1.0f);  // pads count y downwards: this is up
    EXPECT_TRUE(hero->getShooting());
    EXPECT_GT(hero->getFacing().y, 0.9f);
    pads->dispatchAxis(0, ControllerAxis::RightY, 0.0f);
    EXPECT_FALSE(hero->getShooting());
}

}  // namespace
