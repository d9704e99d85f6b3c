/*
 * Covers what battle items and area blasts do: grenades, medical kits, bombs and ice, along with
 * the screen shake that goes with explosions. Most tests put recording bots at measured distances,
 * trigger the effect through the world and then filter the telegrams each bot received by message
 * kind. Distances are picked close to either side of a blast's edge, so they pin down its radius.
 * The last test repeats ice and grenade on real enemies, to see hp and state change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/QuietBattleFixture.h"
#include "battle/RecordingBot.h"
#include "battle/Shake.h"
#include "profile/DataCenter.h"
#include "enemies/Enemy.h"
#include "engine/Node.h"
#include "engine/SpriteBatchNode.h"
#include "entity/MessageType.h"

namespace {

// The telegrams of one kind a bot got.
std::vector<RecordingBot::Received> ofKind(const RecordingBot* bot, int msg) {
    std::vector<RecordingBot::Received> found;
    for (const auto& received : bot->received) {
        if (received.msg == msg) {
            found.push_back(received);
        }
    }
    return found;
}

}  // namespace

using ItemsTest = QuietBattleFixture;

TEST_F(ItemsTest, ThrownGrenadeBlastsEnemiesAheadButNotTheHero) {
    const ItemData& grenade = DataCenter::getInstance()->getItemData(1);
    hero()->setFacing(Vec2(1, 0));
    const Vec2 start = hero()->getPosition();
    // It lands 100 to 150 points ahead; both of these are within the blast wherever it lands.
    RecordingBot* ahead = RecordingBot::place(battleWorld(), start + Vec2(125, 0));
    // At worst the landing point is 25 points off in x, which leaves this bot about 47 points from
    // the blast, while the one behind is at least 300 away.
    RecordingBot* aside = RecordingBot::place(battleWorld(), start + Vec2(125, 40));
    RecordingBot* behind = RecordingBot::place(battleWorld(), start + Vec2(-200, 0));
    const int heroHp = hero()->getHp();
    const size_t effectsBefore = battleWorld()->getHitBatchNode()->getChildrenCount();

    battleWorld()->useItem(grenade);
    // The thrown grenade takes a sprite in the hit batch at once, before anything explodes.
    EXPECT_EQ(battleWorld()->getHitBatchNode()->getChildrenCount(), effectsBefore + 1);
    // The blast comes between 0.4 and 0.5 s after the throw.
    stepSeconds(0.4f);
    EXPECT_TRUE(ahead->received.empty()) << "still in the air";
    stepSeconds(0.1f);

    for (RecordingBot* hit : {ahead, aside}) {
        const auto hits = ofKind(hit, Msg_Hit);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].sender, hero()->getID());
        EXPECT_FLOAT_EQ(hits[0].damage, grenade.damage);
    }
    EXPECT_TRUE(behind->received.empty());
    EXPECT_EQ(hero()->getHp(), heroHp);
}

TEST_F(ItemsTest, GrenadeAtTheHeroSparesItAndStillExplodesAndShakes) {
    const Vec2 at = hero()->getPosition();
    RecordingBot* enemy = RecordingBot::place(battleWorld(), at + Vec2(50, 0));
    // Stands as far from the blast as the enemy, 50 points, so distance can't be why it is spared.
    RecordingBot* fellow = RecordingBot::place(battleWorld(), at + Vec2(0, 50), 0);
    const int heroHp = hero()->getHp();
    Node* root = battleWorld()->getRootNode();

    battleWorld()->checkGrenedaDamage(at);
    EXPECT_EQ(ofKind(enemy, Msg_Hit).size(), 1u);
    EXPECT_TRUE(fellow->received.empty()) << "only enemies are hit";
    EXPECT_EQ(hero()->getHp(), heroHp);

    // An empty blast still shows and shakes.
    const size_t effects = battleWorld()->getHitBatchNode()->getChildrenCount();
    // Far from every bot and the hero, so only the flash and the shake can result.
    battleWorld()->checkGrenedaDamage(Vec2(-1000, -1000));
    // A new flash, or the first blast's one played out and shown again.
    EXPECT_LE(battleWorld()->getHitBatchNode()->getChildrenCount(), effects + 1);
    // Gathered over all the frames, since a single frame's offset could happen to be zero.
    bool moved = false;
    for (int frame = 0; frame < 12; ++frame) {
        stepFrames(1);
        const Vec2 offset = root->getPosition();
        moved = moved || offset != Vec2(0, 0);
        EXPECT_LE(std::fabs(offset.x), 10.0f);
        EXPECT_LE(std::fabs(offset.y), 10.0f);
    }
    EXPECT_TRUE(moved);
    stepSeconds(0.6f);
    // The shake must leave the root node exactly where it was; a leftover offset would shift the
    // whole battlefield.
    EXPECT_EQ(root->getPosition(), Vec2(0, 0));
    for (Node* flash : battleWorld()->getHitBatchNode()->getChildren()) {
        EXPECT_FALSE(flash->isVisible()) << "played explosions wait hidden for the next blast";
    }
}

TEST_F(ItemsTest, MedicalKitHealsUpToFullHp) {
    const ItemData& kit = DataCenter::getInstance()->getItemData(3);
    const int maxHp = hero()->getHeroData().getMaxHp();
    struct Case {
        int hpBefore;
        int hpAfter;
    };
    // For a kit, damage is the amount healed. The first case starts low enough to get all of it
    // and ends 5 short of full; the second has room for only 5 and must stop at the maximum.
    const Case cases[] = {
        {maxHp - static_cast<int>(kit.damage) - 5, maxHp - 5},
        {maxHp - 5, maxHp},
    };
    for (const Case& c : cases) {
        hero()->setHp(c.hpBefore);
        battleWorld()->useItem(kit);
        EXPECT_EQ(hero()->getHp(), c.hpAfter) << "from " << c.hpBefore;
    }
}

TEST_F(ItemsTest, OtherItemsDoNothing) {
    const ItemData& magnet = DataCenter::getInstance()->getItemData(4);
    // Low hp, so that any healing would be visible.
    hero()->setHp(10);
    const size_t effects = battleWorld()->getHitBatchNode()->getChildrenCount();
    battleWorld()->useItem(magnet);
    EXPECT_EQ(hero()->getHp(), 10);
    EXPECT_EQ(battleWorld()->getHitBatchNode()->getChildrenCount(), effects);
}

TEST_F(ItemsTest, TwoBombsInOneFrameEachHitTheirOwnSurroundings) {
    const Vec2 centre = hero()->getPosition();
    const Vec2 left = centre + Vec2(-300, 0);
    const Vec2 right = centre + Vec2(300, 0);
    // 240 from the left bomb and about 646 from the right one, so only the left can reach it.
    RecordingBot* nearLeft = RecordingBot::place(battleWorld(), left + Vec2(0, 240));
    RecordingBot* between = RecordingBot::place(battleWorld(), centre + Vec2(0, 10));  // 300 from both
    RecordingBot* nearRight = RecordingBot::place(battleWorld(), right + Vec2(100, 0));
    // At 260 this bot is just outside. With the hit at 240, that puts the edge of the blast
    // between the two.
    RecordingBot* outside = RecordingBot::place(battleWorld(), right + Vec2(260, 0));
    const int heroHp = hero()->getHp();

    // No frame runs between the two blasts, so the second has to search around its own centre and
    // not reuse what the first one found.
    battleWorld()->addBombDamage(left);
    battleWorld()->addBombDamage(right);

    for (RecordingBot* hit : {nearLeft, nearRight}) {
        const auto hits = ofKind(hit, Msg_Hit);
        // Exactly one hit each also proves that neither bomb reached the other's neighbour.
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_FLOAT_EQ(hits[0].damage, 5000.0f);
        EXPECT_EQ(hits[0].sender, hero()->getID());
    }
    EXPECT_TRUE(between->received.empty());
    EXPECT_TRUE(outside->received.empty());
    EXPECT_EQ(hero()->getHp(), heroHp);
    EXPECT_FLOAT_EQ(*battleWorld()->getBombDamage(), 5000.0f);

    // The bomb's blast is the big one, and so is its shake.
    SpriteBatchNode* effects = battleWorld()->getHitBatchNode();
    EXPECT_TRUE(std::any_of(effects->getChildren().begin(), effects->getChildren().end(),
                            [](const Node* blast) { return blast->isVisible() && blast->getScaleX() == 4.0f; }));
    float largest = 0;
    for (int frame = 0; frame < 14; ++frame) {
        stepFrames(1);
        const Vec2 offset = battleWorld()->getRootNode()->getPosition();
        largest = std::max({largest, std::fabs(offset.x), std::fabs(offset.y)});
    }
    EXPECT_GT(largest, 0.0f);
    // A bomb may shake up to 15 points, where the grenade test allows 10.
    EXPECT_LE(largest, 15.0f);
    stepSeconds(0.3f);
    EXPECT_EQ(battleWorld()->getRootNode()->getPosition(), Vec2(0, 0));
}

TEST_F(ItemsTest, IceBlastReachesEveryoneInRangeAndTheHeroShrugsItOff) {
    const Vec2 at = hero()->getPosition() + Vec2(100, 0);
    // Bots at 290 are hit and the one at 310 is not, which puts the edge between them. The hero
    // stands 100 from the centre, well inside, yet loses nothing.
    RecordingBot* enemy = RecordingBot::place(battleWorld(), at + Vec2(0, 290));
    RecordingBot* fellow = RecordingBot::place(battleWorld(), at + Vec2(-290, 0), 0);
    RecordingBot* far = RecordingBot::place(battleWorld(), at + Vec2(0, -310));
    const int heroHp = hero()->getHp();

    battleWorld()->addIceDamageInRang(at);

    // Unlike the grenade, ice also reaches the fellow that was placed with 0.
    for (RecordingBot* hit : {enemy, fellow}) {
        const auto hits = ofKind(hit, Msg_IceHit);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_FLOAT_EQ(hits[0].damage, 2000.0f);
        EXPECT_EQ(hits[0].sender, hero()->getID());
    }
    EXPECT_TRUE(far->received.empty());
    EXPECT_EQ(hero()->getHp(), heroHp);
}

TEST(ShakeTest, StaysWithinItsStrengthAndPutsTheNodeBack) {
    Node* node = Node::create();
    // Neither the node nor the shake has a parent or a running scene to hold it, so the test
    // retains both and releases them at the end.
    node->retain();
    node->setPosition(Vec2(40, 30));
    // The strengths differ, 6 in x and 2 in y, so mixing up the axes would break the tighter y
    // bound.
    Shake* shake = Shake::create(0.2f, 6.0f, 2.0f);
    shake->retain();
    // The node must already be at its place here, because this is the position that stop() has to
    // bring back.
    shake->startWithTarget(node);
    for (float progress : {0.0f, 0.3f, 0.7f, 1.0f}) {
        // Progress is fed in by hand from 0 to 1, with no clock involved.
        shake->update(progress);
        const Vec2 offset = node->getPosition() - Vec2(40, 30);
        EXPECT_LT(std::fabs(offset.x), 6.0f + 1e-4f);
        EXPECT_LT(std::fabs(offset.y), 2.0f + 1e-4f);
    }
    shake->stop();
    EXPECT_EQ(node->getPosition(), Vec2(40, 30));
    shake->release();
    node->release();
}

TEST_F(ItemsTest, RealZombiesAreFrozenByIceAndBlownUpByAGrenade) {
    const Vec2 at = hero()->getPosition();
    auto* tough = static_cast<Enemy*>(battleWorld()->createEnemyByID(1, at + Vec2(200, 0), false));
    auto* farAway = static_cast<Enemy*>(battleWorld()->createEnemyByID(1, at + Vec2(0, 320), false));
    ASSERT_NE(tough, nullptr);
    ASSERT_NE(farAway, nullptr);
    // Enough to survive the ice: 5000 - 2000 leaves the 3000 checked below.
    tough->setHp(5000);

    battleWorld()->addIceDamageInRang(at);
    EXPECT_TRUE(tough->isFrozen());
    EXPECT_EQ(tough->getHp(), 3000);
    EXPECT_FALSE(farAway->isFrozen());
    EXPECT_FALSE(hero()->isDead());

    const int heroHp = hero()->getHp();
    // Dropped right on the enemy that the ice missed at 320 points. The frozen one is about 377
    // points away and the hero 320, so both are out of the blast.
    battleWorld()->checkGrenedaDamage(farAway->getPosition());
    EXPECT_TRUE(farAway->isDead());
    EXPECT_FALSE(tough->isDead());
    EXPECT_EQ(hero()->getHp(), heroHp);
}
