/*
 * Follows a GolemBoss through its special attacks by watching its state machine step by step, then
 * checks the radius of a rock, the pack it calls and the fires its death leaves. The boss is
 * spawned 700 points to the left of the hero, and its speed is set to zero where the course of the
 * attacks matters.
 */
#include "enemies/GolemBoss.h"

#include <vector>

#include "enemies/EnemyKindFixture.h"

namespace {

class GolemBossTest : public EnemyKindFixture {};

TEST_F(GolemBossTest, ThrowsThreeTimesThenRoarsAndRainsEightRocks) {
    ASSERT_NE(beginQuiet(), nullptr);
    GolemBoss* golem = spawn<GolemBoss>(65, Vec2(-700, 0));
    ASSERT_NE(golem, nullptr);
    golem->setMaxSpeed(0);

    enum Special { Throw, Roar };
    std::vector<Special> specials;
    // The condition below runs again and again while a state lasts. Comparing with the last state
    // seen records an attack once, on entry, and not for as long as it goes on.
    const State<GolemBoss>* last = golem->getStateMachine()->CurrentState();
    ASSERT_TRUE(runUntil(
        [&] {
            const State<GolemBoss>* now = golem->getStateMachine()->CurrentState();
            if (now != last && now == GolemBossStateFireAttack::getInstance()) {
                specials.push_back(Throw);
                EXPECT_EQ(golem->getRockTargets().size(), 1u);
            }
            if (now != last && now == GolemBossStateRoar::getInstance()) {
                specials.push_back(Roar);
                EXPECT_EQ(golem->getRockTargets().size(), 8u);
            }
            last = now;
            // Waiting for the walk as well lets the roar finish, so the list of rock targets can
            // be checked for being empty.
            return specials.size() == 4 && now == GolemBossStateWalk::getInstance();
        },
        30));
    EXPECT_EQ(specials, (std::vector<Special>{Throw, Throw, Throw, Roar}));
    // The count starts at 1 and four specials have begun, so it stands at 5.
    EXPECT_EQ(golem->getRhythm().getAttackCount(), 5);
    EXPECT_TRUE(golem->getRockTargets().empty());
    // Every thrown rock fell where the hero stood; the hero never moved.
    EXPECT_GE(heroHpLost(), 3 * static_cast<int>(golem->getData().damage));
}

TEST_F(GolemBossTest, ThePackComesAtTheEndOfTheAttackThatBringsTheCountToSeven) {
    ASSERT_NE(beginQuiet(1, 8), nullptr);
    GolemBoss* golem = spawn<GolemBoss>(65, Vec2(-700, 0));
    ASSERT_NE(golem, nullptr);
    golem->setMaxSpeed(0);
    // The count starts at 1 and grows as each special attack starts: the sixth one brings it to 7.
    ASSERT_TRUE(runUntil([&] { return golem->getRhythm().getAttackCount() == 7; }, 60));
    // The attack that raised the count to 7 is still running, so the golem is alone; with the
    // eight it calls there are nine afterwards.
    EXPECT_EQ(field->getEnemies().size(), 1u);
    ASSERT_TRUE(runUntil([&] { return isIn<GolemBossStateWalk>(golem); }, 5));
    EXPECT_EQ(field->getEnemies().size(), 9u);
    for (GameBot* enemy : field->getEnemies()) {
        if (enemy != golem) {
            EXPECT_GE(enemy->getEnemyId(), 1);
            EXPECT_LE(enemy->getEnemyId(), 4);
        }
    }
}

TEST_F(GolemBossTest, ARockHurtsOnlyWithinFortyTwoOfItsPoint) {
    ASSERT_NE(beginQuiet(), nullptr);
    GolemBoss* golem = spawn<GolemBoss>(65, Vec2(-700, 0));
    ASSERT_NE(golem, nullptr);
    // Distances of 43 and 41 bracket the radius of 42. impactAt is called directly, which keeps
    // the timing of a throw out of the test.
    golem->impactAt(hero()->getPosition() + Vec2(43, 0));
    EXPECT_EQ(heroHpLost(), 0);
    golem->impactAt(hero()->getPosition() + Vec2(41, 0));
    EXPECT_EQ(heroHpLost(), static_cast<int>(golem->getData().damage));
}

TEST_F(GolemBossTest, ItsDeathLightsEightFiresAroundIt) {
    ASSERT_NE(beginQuiet(), nullptr);
    for (int kind : {Msg_Hit, Msg_IceHit}) {
        GolemBoss* golem = spawn<GolemBoss>(66, Vec2(-700, 0));
        ASSERT_NE(golem, nullptr);
        // Brings the tally of fires up to date before the kill, so the difference taken afterwards
        // holds this death's fires alone.
        noteHazards();
        const int before = firesCreated();
        hit(golem, 1000000, kind);
        EXPECT_TRUE(golem->isDead());
        noteHazards();
        EXPECT_EQ(firesCreated() - before, 8) << kind;
        // In the second round fires of the first golem may still be listed. Both golems die on the
        // same spot, so the distances hold for those too.
        for (EnemyThings* fire : field->getHazards()) {
            const float out = fire->getPosition().distance(golem->getPosition());
            EXPECT_GE(out, 60 - 0.01f);
            EXPECT_LE(out, 70 + 0.01f);
        }
    }
}

}  // namespace
