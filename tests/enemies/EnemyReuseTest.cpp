#include <algorithm>
#include <cstdlib>
#include <set>

#include "battle/Prop.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyKindFixture.h"

namespace {

// What a life of an enemy beside the hero comes to: the hero's HP it took, the top speed it reached
// (a vampire's sprint doubles it) and when, and how many other enemies it brought in.
struct Life {
    int hpLost = 0;
    float topSpeed = 0;
    float topSpeedAt = 0;
    int broughtIn = 0;
};

class EnemyReuseTest : public EnemyKindFixture, public ::testing::WithParamInterface<int> {
protected:
    static constexpr float kLifeSeconds = 20.0f;
    static constexpr long kSeed = 11;
    inline static const Vec2 kOffset{0, 400};

    Life live(Enemy* enemy) {
        const int hpBefore = hero()->getHp();
        std::set<GameBot*> others;
        Life life;
        for (int frame = 0; frame < HeadlessBattle::framesIn(kLifeSeconds) && inBattle(enemy); ++frame) {
            battle->stepFrames(1);
            if (enemy->getMaxSpeed() > life.topSpeed) {
                life.topSpeed = enemy->getMaxSpeed();
                life.topSpeedAt = static_cast<float>(frame) * kFrame;
            }
            for (GameBot* bot : field->getEnemies()) {
                if (bot != enemy) others.insert(bot);
            }
        }
        life.hpLost = hpBefore - hero()->getHp();
        life.broughtIn = static_cast<int>(others.size());
        return life;
    }

    // Killed in the frame its blow lands (mid-swing, mid-slash), or at once for kinds that never hit;
    // an egg may have hatched already.
    void killMidAttack(Enemy* enemy, bool hits) {
        if (!inBattle(enemy)) {
            return;
        }
        if (hits) {
            const int hpBefore = hero()->getHp();
            runUntil([&] { return hero()->getHp() < hpBefore; }, 10);
        }
        // A leaping werewolf cannot be hurt: try again each frame until it lands.
        runUntil(
            [&] {
                kill(enemy);
                return enemy->isDead();
            },
            10);
        ASSERT_TRUE(enemy->isDead());
        putPowerUpsAway();
    }

    void clearField() {
        for (int i = 0; i < 5 && !field->getEnemies().empty(); ++i) {
            killAll();
            putPowerUpsAway();
            battle->stepFrames(1);
        }
        ASSERT_TRUE(field->getEnemies().empty());
    }

    // A power-up the kills dropped beside the hero would hurt the next life.
    void putPowerUpsAway() {
        for (Prop* prop : field->getProps()) {
            if (prop->getKind() != Prop::Gold) prop->setPosition(Vec2(-5000, -5000));
        }
    }
};

TEST_P(EnemyReuseTest, AReusedEnemyLivesAsAFreshOne) {
    const int enemyId = GetParam();
    ASSERT_NE(beginQuiet(), nullptr);
    srand48(kSeed);
    auto* fresh = spawn<Enemy>(enemyId, kOffset);
    ASSERT_NE(fresh, nullptr);
    const Life first = live(fresh);
    killMidAttack(fresh, first.hpLost > 0);
    clearField();

    // Killed mid-attack, then killed on its way in after a second of walking.
    for (float killedAfter : {-1.0f, 1.0f}) {
        SCOPED_TRACE(killedAfter < 0 ? "killed mid-attack" : "killed on its way");
        if (killedAfter > 0) {
            ASSERT_EQ(spawn<Enemy>(enemyId, kOffset), fresh);
            battle->stepSeconds(killedAfter);
            killMidAttack(fresh, false);
            clearField();
        }
        srand48(kSeed);
        auto* again = spawn<Enemy>(enemyId, kOffset);
        ASSERT_EQ(again, fresh) << "taken back from the pool";
        EXPECT_EQ(again->getHp(), static_cast<int>(again->getData().hp));
        const Life next = live(again);
        EXPECT_NEAR(next.topSpeed, first.topSpeed, first.topSpeed * 0.05f);
        EXPECT_NEAR(next.topSpeedAt, first.topSpeedAt, 1.0f);
        if (first.hpLost > 0) {
            EXPECT_GE(next.hpLost, first.hpLost / 2) << "fresh " << first.hpLost;
            EXPECT_LE(next.hpLost, first.hpLost * 2) << "fresh " << first.hpLost;
        } else {
            EXPECT_EQ(next.hpLost, 0);
        }
        EXPECT_EQ(next.broughtIn > 0, first.broughtIn > 0)
            << "fresh " << first.broughtIn << ", reused " << next.broughtIn;
        killMidAttack(again, next.hpLost > 0);
        clearField();
    }
}

// One id of every kind: walkers, spitter, runner, worm, vampire, brute, carrier, spawner, egg and the
// six bosses.
INSTANTIATE_TEST_SUITE_P(EveryKind, EnemyReuseTest,
                         ::testing::Values(1, 3, 4, 5, 7, 8, 9, 20, 35, 45, 50, 55, 60, 65, 70));

}  // namespace
