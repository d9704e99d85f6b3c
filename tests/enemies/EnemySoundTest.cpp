#include "combat/FmodAudioEngine.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyKindFixture.h"

namespace {

// Enemy sounds are placed where the enemy is, as seen from the hero.
class EnemySoundTest : public EnemyKindFixture {
protected:
    static Vec2 lastPlaced() {
        const Vec3& position = FmodAudioEngine::getInstance()->getLastPosition();
        return Vec2(position.x, position.y);
    }
};

TEST_F(EnemySoundTest, SpawnSoundsComeFromWhereTheEnemyAppears) {
    ASSERT_NE(beginQuiet(), nullptr);
    for (auto [enemyId, offset] : {std::pair{1, Vec2(300, 0)}, std::pair{4, Vec2(-200, 150)},
                                   std::pair{7, Vec2(0, -250)}}) {
        ASSERT_NE(spawn<Enemy>(enemyId, offset), nullptr);
        EXPECT_EQ(lastPlaced(), offset) << enemyId;
    }
}

// Graves and eggs never chase the hero, yet their hits are heard from where they stand, and so is
// the arrival of what a grave breeds.
TEST_F(EnemySoundTest, BreedersAndTheirBroodArePlacedToo) {
    ASSERT_NE(beginQuiet(), nullptr);
    for (auto [enemyId, offset] : {std::pair{20, Vec2(-300, 0)}, std::pair{35, Vec2(250, 250)}}) {
        auto* breeder = spawn<Enemy>(enemyId, offset);
        ASSERT_NE(breeder, nullptr);
        hit(breeder, 1);
        EXPECT_EQ(lastPlaced(), offset) << enemyId;
    }
    for (int round = 0; round < 3; ++round) {  // the egg hatches as it dies
        killAll();
        battle->stepFrames(1);
    }
    ASSERT_TRUE(field->getEnemies().empty());
    auto* grave = spawn<Enemy>(20, Vec2(-300, 0));
    ASSERT_NE(grave, nullptr);
    const Vec2 gravePlace = grave->getPosition() - hero()->getPosition();
    ASSERT_TRUE(runUntil([&] { return field->getEnemies().size() > 1; }, grave->getData().turnRate + 1));
    EXPECT_EQ(lastPlaced(), gravePlace);
}

}  // namespace
