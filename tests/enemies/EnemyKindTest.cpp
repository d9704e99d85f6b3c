/*
 * Spawns one enemy per table row in a quiet battle and compares its body sprite and blood bar with
 * the values listed for its id. The table at the end feeds the single parameterised test, so
 * covering another kind means adding a row. Nothing is stepped after the spawn, so the look must
 * be complete as soon as the enemy is created.
 */
#include <optional>

#include "combat/BloodBar.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyKindFixture.h"
#include "engine/Sprite.h"

namespace {

// The look of each kind: body scale, tint, z-order in its batch and the blood bar.
struct Look {
    int enemyId;
    float scale;
    // Left empty, the tint is not checked at all; it does not mean the sprite must be white.
    std::optional<Color3B> tint;
    int zInBatch;
    float barScale;
    Vec2 barOffset;
    bool barAutoHide;
};

// Uses WithParamInterface rather than TestWithParam, because the fixture already brings in the
// gtest base class.
class EnemyKindTest : public EnemyKindFixture, public ::testing::WithParamInterface<Look> {};

TEST_P(EnemyKindTest, WearsTheLookOfItsKind) {
    ASSERT_NE(beginQuiet(), nullptr);
    const Look& look = GetParam();
    auto* enemy = spawn<Enemy>(look.enemyId, Vec2(-600, 300));
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->getEnemyId(), look.enemyId);
    EXPECT_FLOAT_EQ(enemy->getBodySprite()->getScale(), look.scale);
    if (look.tint) {
        EXPECT_EQ(enemy->getBodySprite()->getColor(), *look.tint);
    }
    EXPECT_EQ(enemy->getBodySprite()->getLocalZOrder(), look.zInBatch);
    ASSERT_NE(enemy->getBloodBar(), nullptr);
    EXPECT_FLOAT_EQ(enemy->getBloodBar()->getScale(), look.barScale);
    EXPECT_EQ(enemy->getBloodBar()->getOffset(), look.barOffset);
    EXPECT_EQ(enemy->getBloodBar()->getAutoHide(), look.barAutoHide);
}

// In the table, the low offset goes with small bars that hide themselves, the high one with
// full-size bars that stay visible.
const Vec2 kLow{0, 20};
const Vec2 kHigh{0, 40};

INSTANTIATE_TEST_SUITE_P(
    Kinds, EnemyKindTest,
    ::testing::Values(Look{3, 0.8f, Color3B{112, 233, 127}, 5, 0.5f, kLow, true},
                      Look{5, 1.0f, Color3B{150, 150, 150}, 5, 0.5f, kLow, true},
                      Look{6, 1.0f, Color3B{150, 150, 150}, 5, 0.5f, kLow, true},
                      Look{7, 1.6f, std::nullopt, 5, 0.5f, kLow, true},
                      Look{8, 1.2f, Color3B{150, 150, 150}, 5, 0.6f, kLow, true},
                      Look{35, 1.0f, std::nullopt, 5, 0.5f, kLow, true},
                      Look{40, 1.0f, std::nullopt, 5, 0.5f, kLow, true},
                      Look{45, 1.5f, Color3B{35, 35, 35}, 5, 1.0f, kHigh, false},
                      Look{50, 1.6f, Color3B{105, 65, 65}, 6, 1.0f, kHigh, false},
                      Look{55, 1.6f, std::nullopt, 5, 1.0f, kHigh, false},
                      Look{60, 1.6f, std::nullopt, 5, 1.0f, kHigh, false},
                      Look{65, 1.6f, std::nullopt, 5, 1.0f, kHigh, false},
                      Look{70, 1.6f, std::nullopt, 5, 1.0f, kHigh, false}));

}  // namespace
