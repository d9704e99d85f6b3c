/*
 * Tests the diamond-for-gold exchange and the way back out of the shop. Amounts are set on the
 * shared hero record, the exchange button is tapped, and the result is read from the labels, the
 * record or the save file.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "data/ReadString.h"
#include "scenes/ShopScene.h"

namespace {

class ShopSceneTest : public MenuFixture {
protected:
    // The shop is the first child of the scene that wraps it. A null scene gives null, which the
    // test asserts on.
    ShopScene* open() {
        Scene* shown = ShopScene::scene();
        runScene(shown);
        stepFrames(1);  // the labels follow a moment later
        return shown ? dynamic_cast<ShopScene*>(shown->getChildren().front()) : nullptr;
    }
};

TEST_F(ShopSceneTest, TenDiamondsBuyAThousandGoldAndNineDoNot) {
    HeroData& hero = DataCenter::getInstance()->getHeroData();
    hero.diamond.encode(9);
    hero.gold.encode(200);
    ShopScene* shop = open();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(textOf(shop->findWidget("Label_Diamond")), "9");
    tap(shop->findWidget("Button_exchange"));
    EXPECT_EQ(DataCenter::getInstance()->getGold(), 200);
    EXPECT_EQ(AndroidInterface::getInstance()->getLastTip(), ReadString::text("strID_zuanshibuzu"));

    // Twenty diamonds pay for exactly two exchanges, taking gold from 200 to 1200 and then 2200,
    // and diamonds down to 0.
    hero.diamond.encode(20);
    for (int gold : {1200, 2200}) {
        tap(shop->findWidget("Button_exchange"));
        EXPECT_EQ(textOf(shop->findWidget("Label_Gold")), std::to_string(gold));
    }
    EXPECT_EQ(textOf(shop->findWidget("Label_Diamond")), "0");
    EXPECT_EQ(newFrameMisses(), 0);
}

TEST_F(ShopSceneTest, PushedOverAScenePopsBackAndSaves) {
    // Kept so the end of the test can check that this very scene comes back.
    Scene* beneath = runEmptyScene();
    Director::getInstance()->pushScene(ShopScene::scene());
    stepFrames(2);
    auto* shop = dynamic_cast<ShopScene*>(Director::getInstance()->getRunningScene()->getChildren().front());
    ASSERT_NE(shop, nullptr);
    DataCenter::getInstance()->getHeroData().diamond.encode(10);
    tap(shop->findWidget("Button_exchange"));
    tap(shop->findWidget("Button_Back"));
    stepFrames(2);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), beneath);
    EXPECT_TRUE(FileUtils::getInstance()->isFileExist(saveDir.path() + "/Hero.plist"));
}

}  // namespace
