/*
 * Drives the weapon shop by taps and direct cell selection, and checks each step twice: in the
 * labels and buttons shown, and in the player data held by the DataCenter singleton. A test writes
 * guns, gold, items or fragments into that data, opens the scene, picks a cell and then uses the
 * buttons that the selection brings up. The cell picked last decides what the detail labels say,
 * so the order of selections matters. Data changed while the scene is open is followed by a new
 * tap or selection before its effect is checked.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "data/ReadString.h"
#include "dialogs/PopPrompt.h"
#include "engine/ListView.h"
#include "scenes/WeaponScene.h"

namespace {

class WeaponSceneTest : public MenuFixture {
protected:
    // A reference into the singleton, so a test's writes change the very data the scene works on.
    HeroData& hero() { return DataCenter::getInstance()->getHeroData(); }

    // The armory has to be the first child of the scene. With another kind of node in front, the
    // cast gives null.
    WeaponScene* open() {
        Scene* shown = WeaponScene::scene();
        runScene(shown);
        return shown ? dynamic_cast<WeaponScene*>(shown->getChildren().front()) : nullptr;
    }

    // Keeps the order of the list, which lets a test compare the sorting as one vector. Each entry
    // must be a WeaponItem, as the cast is used unchecked.
    static std::vector<int> idsOf(ListView* list) {
        std::vector<int> ids;
        for (Widget* item : list->getItems()) ids.push_back(dynamic_cast<WeaponItem*>(item)->getId());
        return ids;
    }

    // The cell of the gun or item in the list of the category button.
    static WeaponItem* cellOf(WeaponScene* armory, const char* category, int id) {
        // An id is unique only within its category: 1 is a gun under Button_Smg and a battle item
        // under Button_Item. The list is reached through the button widget, without tapping it.
        for (Widget* item : armory->listOf(armory->findWidget(category))->getItems()) {
            auto* cell = dynamic_cast<WeaponItem*>(item);
            if (cell->getId() == id) return cell;
        }
        return nullptr;
    }

    // A widget that does not exist counts as not shown, so a false answer does not prove that the
    // name is right.
    static bool shown(WeaponScene* armory, const char* name) {
        Widget* widget = armory->findWidget(name);
        return widget != nullptr && widget->isVisible();
    }

    // Diamonds, like gold, are stored encoded and go in through encode(), while guns and items
    // take plain numbers.
    void setDiamonds(int diamonds) { hero().diamond.encode(diamonds); }
};

TEST_F(WeaponSceneTest, OwnedGunsLeadTheirListInDescendingOrder) {
    hero().guns[20] = 100;  // order 3; the pistol (order 1) is owned from the start, order 2 is not
    WeaponScene* armory = open();
    ASSERT_NE(armory, nullptr);
    ListView* rifles = armory->listOf(armory->findWidget("Button_Smg"));
    // Owned guns come first by falling order, 20 (order 3) before 1 (order 1); the four that are
    // not owned follow.
    EXPECT_EQ(idsOf(rifles), (std::vector<int>{20, 1, 11, 21, 22, 61}));
    EXPECT_EQ(dynamic_cast<WeaponItem*>(rifles->getItem(0))->getState(), WeaponItem::Owned);
    // Index 2 is gun 11, the first one behind the two owned guns.
    EXPECT_EQ(dynamic_cast<WeaponItem*>(rifles->getItem(2))->getState(), WeaponItem::ForSale);
    // Nothing has been tapped yet: opening the scene selects the first cell by itself.
    EXPECT_EQ(armory->getSelectedItem(), rifles->getItem(0));
    // Items: every battle item but the fullscreen pickup.
    for (Widget* item : armory->listOf(armory->findWidget("Button_Item"))->getItems())
        EXPECT_NE(dynamic_cast<WeaponItem*>(item)->getId(), 4);
    EXPECT_EQ(newFrameMisses(), 0);
}

TEST_F(WeaponSceneTest, BuyingAGunForGoldMakesItOwnedAndArmable) {
    // Exactly the price of gun 11, so the purchase must succeed at the limit and leave 1500 - 1500
    // = 0.
    hero().gold.encode(1500);
    WeaponScene* armory = open();
    WeaponItem* flash = cellOf(armory, "Button_Smg", 11);
    tap(find(flash, "Button_Bg"));
    ASSERT_EQ(armory->getSelectedItem(), flash);
    EXPECT_EQ(textOf(armory->detailWidget("Label_Cost")), "1500");
    EXPECT_TRUE(shown(armory, "Button_Buy"));
    tap(armory->findWidget("Button_Buy"));
    EXPECT_TRUE(DataCenter::getInstance()->isOwnGun(11));
    EXPECT_EQ(DataCenter::getInstance()->getGold(), 0);
    EXPECT_EQ(textOf(armory->findWidget("Label_Gold")), "0");
    // The cell pointer from before the purchase is used again, so buying has to update the cell in
    // place and not rebuild the list.
    EXPECT_EQ(flash->getState(), WeaponItem::Owned);
    EXPECT_FALSE(shown(armory, "Button_Buy"));
    EXPECT_TRUE(shown(armory, "Button_Arm"));
    tap(armory->findWidget("Button_Arm"));
    EXPECT_TRUE(DataCenter::getInstance()->isArmedGun(11));
    EXPECT_TRUE(shown(armory, "Button_Unarm"));
}

TEST_F(WeaponSceneTest, BuyingABattleItemAddsItsPackAndCountsIt) {
    // Enough for one pack but not for two: a pack costs 450 and leaves 50.
    hero().gold.encode(500);
    hero().items[1] = 0;
    WeaponScene* armory = open();
    tap(armory->findWidget("Button_Item"));
    WeaponItem* grenades = cellOf(armory, "Button_Item", 1);
    // Tapping the category is enough to select its first cell.
    ASSERT_EQ(armory->getSelectedItem(), grenades);
    // For battle items the fire rate label carries the number owned instead.
    EXPECT_EQ(textOf(armory->detailWidget("Label_FireOfRate")), ReadString::text("strID_shuliang") + ": 0");
    EXPECT_FALSE(shown(armory, "Button_Arm"));
    EXPECT_FALSE(armory->detailWidget("Label_Capacity")->isVisible());
    tap(armory->findWidget("Button_Buy"));
    EXPECT_EQ(DataCenter::getInstance()->getOwnItems(1), 3);
    EXPECT_EQ(DataCenter::getInstance()->getGold(), 50);
    EXPECT_EQ(textOf(armory->detailWidget("Label_FireOfRate")), ReadString::text("strID_shuliang") + ": 3");
    tap(armory->findWidget("Button_Buy"));  // 50 gold left: refused
    // Still the 3 of the first pack; a second one would have made it 6.
    EXPECT_EQ(DataCenter::getInstance()->getOwnItems(1), 3);
}

TEST_F(WeaponSceneTest, CapacityReadsUnlimitedWithoutPurchasableRounds) {
    // Gun 20 sold without rounds to buy but still with a price for them.
    std::ifstream shipped(std::string(HORDEFIRE_TEST_RES_DIR) + "/data/Guns.xml");
    std::stringstream table;
    table << shipped.rdbuf();
    std::string guns = table.str();
    const std::string rounds = "buyClipNum=\"300\" buyClipPrice=\"150\"";
    // Without this check a changed table would make the replace below throw, because find() would
    // hand it npos as the position.
    ASSERT_NE(guns.find(rounds), std::string::npos);
    // Only the first match is replaced, so the entry of gun 20 has to be the first with these two
    // values.
    guns.replace(guns.find(rounds), rounds.size(), "buyClipNum=\"0\" buyClipPrice=\"150\"");
    overrideResource("data/Guns.xml", guns);
    // The override must be in place before the tables are loaded here, and the guns are granted
    // after it.
    DataCenter::getInstance()->initData();
    hero().guns[20] = 0;
    // The number stored for a gun is its spare rounds: these 40 are the second figure in "Ammo:
    // 30/40". Gun 20 has 0 and still reads as unlimited, because its table entry sells no rounds.
    hero().guns[21] = 40;

    struct Case {
        int gun;
        const char* capacity;
        bool ammunitionButton;
    };
    const Case cases[] = {
        {1, "Ammo: 12/Unlimited", false},  // no rounds and no price
        {20, "Ammo: 30/Unlimited", true},  // no rounds, a price
        {21, "Ammo: 30/40", true},
    };
    WeaponScene* armory = open();
    for (const Case& c : cases) {
        armory->touchItem(cellOf(armory, "Button_Smg", c.gun));
        EXPECT_EQ(textOf(armory->detailWidget("Label_Capacity")), c.capacity) << c.gun;
        EXPECT_EQ(shown(armory, "Button_BuyBullets"), c.ammunitionButton) << c.gun;
    }
    // Gun 21 is still selected from the last case, so this is its price; reordering the cases
    // would change the label.
    EXPECT_EQ(textOf(armory->findWidget("Label_CostGold")), "250/" + ReadString::text("strID_danjia"));
    // Owning the pack overrides the 40 counted rounds of gun 21 and takes its ammunition button
    // away. The cell is selected again so that the details are worked out anew.
    hero().packs[HeroData::kUnlimitedAmmoPack] = 1;
    armory->touchItem(cellOf(armory, "Button_Smg", 21));
    EXPECT_EQ(textOf(armory->detailWidget("Label_Capacity")), "Ammo: 30/Unlimited");
    EXPECT_FALSE(shown(armory, "Button_BuyBullets"));
}

TEST_F(WeaponSceneTest, ArmingIntoFullSlotsWigglesThemUntilSlotThreeIsPicked) {
    for (int gun : {11, 20, 21}) hero().guns[gun] = 100;
    // Slot 1 already holds gun 1, so with these two the first three slots are full and arming has
    // no free place to use.
    hero().armedGuns[2] = 20;
    hero().armedGuns[3] = 21;
    WeaponScene* armory = open();
    armory->touchItem(cellOf(armory, "Button_Smg", 11));
    tap(armory->findWidget("Button_Arm"));
    ASSERT_TRUE(armory->isShaking());
    EXPECT_TRUE(shown(armory, "Label_ArmTip"));
    EXPECT_NE(armory->findWidget("Button_Slot2")->getActionByTag(WeaponScene::kShakeTag), nullptr);
    EXPECT_EQ(armory->findWidget("Button_Slot4")->getActionByTag(WeaponScene::kShakeTag), nullptr);  // not bought
    // Lets the wiggle run for a moment, so that the rotation of 0 checked at the end means the
    // slot was set straight again.
    stepSeconds(0.15f);

    // Slot 1 is not up for exchange: the tap changes nothing, gun 1 stays and the choice remains
    // open.
    tap(armory->findWidget("Button_Slot1"));
    EXPECT_TRUE(armory->isShaking());
    EXPECT_EQ(hero().armedGuns[1], 1);

    // Gun 11 takes the place of gun 21, which ends the wiggling on the spot.
    tap(armory->findWidget("Button_Slot3"));
    EXPECT_FALSE(armory->isShaking());
    EXPECT_EQ(hero().armedGuns[3], 11);
    EXPECT_FLOAT_EQ(armory->findWidget("Button_Slot3")->getRotation(), 0);
    EXPECT_FALSE(shown(armory, "Label_ArmTip"));
    EXPECT_EQ(armory->getSelectedItem()->getId(), 11);
}

TEST_F(WeaponSceneTest, ASlotIsBoughtOnlyWithSixtyDiamonds) {
    // One short of the price. The prompt opens all the same; the refusal comes only at Button_Yes.
    setDiamonds(59);
    WeaponScene* armory = open();
    tap(armory->findWidget("Button_Slot4"));
    auto* prompt = dynamic_cast<PopPrompt*>(armory->getChildByTag(WeaponScene::kPromptTag));
    ASSERT_NE(prompt, nullptr);
    tap(prompt->findWidget("Button_Yes"));
    EXPECT_EQ(hero().isBoughtSlot4, 0);
    EXPECT_EQ(DataCenter::getInstance()->getDiamond(), 59);

    setDiamonds(60);
    tap(armory->findWidget("Button_Slot4"));
    // Looked up afresh, since the second tap on the slot brings its own prompt and the earlier
    // pointer must not be reused.
    prompt = dynamic_cast<PopPrompt*>(armory->getChildByTag(WeaponScene::kPromptTag));
    ASSERT_NE(prompt, nullptr);
    tap(prompt->findWidget("Button_Yes"));
    EXPECT_EQ(hero().isBoughtSlot4, 1);
    // 60 - 60 leaves 0, so having exactly the price is enough.
    EXPECT_EQ(textOf(armory->findWidget("Label_Diamond")), "0");
    // Bought: a tap no longer offers it for sale.
    tap(armory->findWidget("Button_Slot4"));
    EXPECT_EQ(armory->getChildByTag(WeaponScene::kPromptTag), nullptr);
}

TEST_F(WeaponSceneTest, TheLastArmedGunStaysAndThePistolHasNoArmButtons) {
    hero().guns[20] = 100;
    // Emptying slot 1 leaves gun 20 in slot 2 as the gun that may not be put away.
    hero().armedGuns[1] = 0;
    hero().armedGuns[2] = 20;
    WeaponScene* armory = open();
    armory->touchItem(cellOf(armory, "Button_Smg", 20));
    tap(armory->findWidget("Button_Unarm"));
    EXPECT_TRUE(DataCenter::getInstance()->isArmedGun(20));
    // The refusal is told to the player as a tip, and the gun stays armed.
    EXPECT_EQ(AndroidInterface::getInstance()->getLastTip(), ReadString::text("strID_zhishaozhuangbeiyibawuqi"));

    armory->touchItem(cellOf(armory, "Button_Smg", 1));
    // Gun 1 is not armed here, yet it offers no Button_Arm either, so the missing buttons do not
    // depend on its state.
    EXPECT_FALSE(shown(armory, "Button_Arm"));
    EXPECT_FALSE(shown(armory, "Button_Unarm"));
}

TEST_F(WeaponSceneTest, EnoughFragmentsAssembleTheGunAndSayWhichOne) {
    // Just as many fragments as the gun needs, which the label below shows as "30/30".
    DataCenter::getInstance()->getUserData()->addGunPiece(22, 30);
    WeaponScene* armory = open();
    armory->touchItem(cellOf(armory, "Button_Smg", 22));
    EXPECT_TRUE(shown(armory, "Get_Btn"));
    // With the fragments complete, assembling takes the place of buying.
    EXPECT_FALSE(shown(armory, "Button_Buy"));
    EXPECT_EQ(textOf(armory->detailWidget("Piece_Num")), "30/30");
    tap(armory->findWidget("Get_Btn"));
    EXPECT_TRUE(DataCenter::getInstance()->isOwnGun(22));
    // The pop is found by its type among the armory's direct children.
    PopGetItem* pop = nullptr;
    for (Node* child : armory->getChildren())
        if (auto* found = dynamic_cast<PopGetItem*>(child)) pop = found;
    ASSERT_NE(pop, nullptr);
    EXPECT_TRUE(pop->findWidget("Gun_Img")->isVisible());
    EXPECT_EQ(textOf(pop->findWidget("Compose_Txt02")),
              ReadString::text("strID_hechengchenggongneirong") + DataCenter::getInstance()->getGunData(22).getName());
    // This is the pop's own Get_Btn, not the armory's button of the same name. The gun is already
    // owned by now; the details are checked after this tap.
    tap(pop->findWidget("Get_Btn"));
    EXPECT_FALSE(shown(armory, "Piece"));
    EXPECT_TRUE(shown(armory, "Button_Arm"));
}

}  // namespace
