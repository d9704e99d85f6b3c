/*
 * Exercises the ready screen by tapping its widgets and comparing the hero record and the labels
 * with expected values. Each test first writes the shared profile, then builds the scene through
 * openReady, then reads both the data and the text on screen. Tests that open more than one scene
 * reset the director in between.
 */
#include <algorithm>

#include "engine/Button.h"
#include "engine/Text.h"
#include "scenes/MenuSceneFixture.h"

namespace {

class ReadySceneTest : public MenuSceneFixture {
protected:
    // ReadyScene::scene() takes no arguments, so what to show has to be in the profile before the
    // call. The ASSERT inside open() only leaves open() itself, which is why callers check the
    // returned pointer again.
    ReadyScene* openReady(int mode, int season = 1, int level = 1) {
        DataCenter* profile = DataCenter::getInstance();
        profile->currMode = mode;
        profile->currSeason = season;
        profile->currLevel = level;
        open(ReadyScene::scene());
        return MenuLayer::running<ReadyScene>();
    }
    // A widget that is absent or is not a Text gives "(none)", so the comparison fails with a
    // readable value instead of dereferencing null.
    static std::string textOf(ReadyScene* scene, const std::string& name) {
        auto* label = dynamic_cast<Text*>(scene->findWidget(name));
        return label ? label->getString() : "(none)";
    }
    HeroData& hero() { return DataCenter::getInstance()->getHeroData(); }
};

TEST_F(ReadySceneTest, ItemsAreBoughtOnlyWhenThePlayerCanPay) {
    struct Case {
        const char* button;
        const char* countLabel;
        int itemId;
        int gold;
        int countAfter;
        int goldAfter;
    };
    // One tap buys three grenades for 450 gold (1000 - 450 = 550) or two health items for 400.
    // With 399 gold nothing changes, while exactly 400 is enough and leaves 0.
    const Case cases[] = {
        {"ReadyUI_Buy_Grenade_Btn", "Prop_Grenade_Num", 1, 30, 0, 30},
        {"ReadyUI_Buy_Grenade_Btn", "Prop_Grenade_Num", 1, 1000, 3, 550},
        {"ReadyUI_Buy_Health_Btn", "Prop_Health_Num", 3, 399, 0, 399},
        {"ReadyUI_Buy_Health_Btn", "Prop_Health_Num", 3, 400, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " with " << c.gold << " gold");
        hero().items[c.itemId] = 0;
        hero().gold = EncodeValue(c.gold);
        ReadyScene* scene = openReady(1);
        ASSERT_NE(scene, nullptr);
        tap(scene->findWidget(c.button));
        EXPECT_EQ(hero().items[c.itemId], c.countAfter);
        EXPECT_EQ(textOf(scene, c.countLabel), std::to_string(c.countAfter));
        EXPECT_EQ(textOf(scene, "Label_Gold"), std::to_string(c.goldAfter));
        Director::getInstance()->reset();
    }
}

TEST_F(ReadySceneTest, OneFullscreenItemIsHeldAtATime) {
    hero().items[4] = 0;
    // At 10 diamonds apiece, 30 would pay for three. The second tap therefore fails on the limit
    // of one, not on the price, and 20 diamonds remain.
    hero().diamond = EncodeValue(30);
    ReadyScene* scene = openReady(1);
    ASSERT_NE(scene, nullptr);
    Widget* button = scene->findWidget("ReadyUI_Buy_Fullscreen_Btn");
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(seekNodeByName(button, "Buy_Txt_Bounth")->isVisible());
    tap(button);
    tap(button);
    EXPECT_EQ(hero().items[4], 1);
    EXPECT_EQ(hero().diamond.value(), 20);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(button->isBright());
    EXPECT_TRUE(seekNodeByName(button, "Buy_Txt_Bounth")->isVisible());
    EXPECT_FALSE(seekNodeByName(button, "Gold_Img")->isVisible());
    EXPECT_FALSE(seekNodeByName(button, "Buy_Fullscreen_Txt")->isVisible());
    EXPECT_EQ(textOf(scene, "Prop_Fullscreen_Num"), "1");
}

TEST_F(ReadySceneTest, LevelsShowTheirStarGoalsAndTheEndlessModesAPicture) {
    ReadyScene* scene = openReady(1, 1, 1);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(textOf(scene, "Title_Txt"), "1-1 First Night");
    EXPECT_EQ(textOf(scene, "Label_Star2_Desc"), "Finish with at least 50% health");
    // The label shows whole seconds, so the goal is cut to an int before the text is built.
    const int goal = static_cast<int>(DataCenter::getInstance()->getLevelData(1, 1).star3Time);
    EXPECT_EQ(textOf(scene, "Label_Star3_Desc"), "Finish within " + std::to_string(goal) + " seconds");
    EXPECT_TRUE(scene->findWidget("Panel_Stars")->isVisible());
    EXPECT_FALSE(scene->findWidget("Image_Girl")->isVisible());
    // The tip changes every three seconds, to one of the nine.
    std::string first = textOf(scene, "Label_Tips");
    stepSeconds(3.1f);
    const std::vector<std::string>& tips = scene->getTips();
    // Being in the list is not enough, since the first tip is too; the next check asks for a
    // different one.
    EXPECT_NE(std::find(tips.begin(), tips.end(), textOf(scene, "Label_Tips")), tips.end());
    EXPECT_NE(textOf(scene, "Label_Tips"), first);
    Director::getInstance()->reset();

    scene = openReady(3);
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(scene->findWidget("Panel_Stars")->isVisible());
    EXPECT_TRUE(scene->findWidget("Image_Girl")->isVisible());
}

TEST_F(ReadySceneTest, StartOpensTheBattleAndBackTheLevelSelect) {
    ReadyScene* scene = openReady(1, 1, 2);
    ASSERT_NE(scene, nullptr);
    tap(scene->findWidget("Button_Start"));
    fadeOver();
    EXPECT_NE(GameScene::running(), nullptr);
    Director::getInstance()->reset();

    scene = openReady(2, 1, 2);
    tap(scene->findWidget("Button_Back"));
    fadeOver();
    EXPECT_NE(MenuLayer::running<LevelScene>(), nullptr);
}

}  // namespace
