/*
 * Drives the hero's weapons in a running battle and checks firing rate, magazine, reload and the
 * projectiles that each pull makes. A test chooses a gun and its stock with holdGun before
 * startFight, or keeps the pistol, then holds the trigger with shootOn and steps frames. Results
 * come from the weapon itself, from the world's list of projectiles and from the handler, which
 * collects the reported shots and reloads. Expected numbers are mostly taken from the gun's data
 * row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "CombatFixture.h"
#include "combat/GameProjectile.h"
#include "combat/WeaponFlashSG.h"
#include "combat/WeaponShotgun.h"
#include "data/GunData.h"

namespace {
constexpr float kTolerance = 1e-4f;

// Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN and the
// comparison with the spread would fail, hence the clamp.
float angleBetween(const Vec2& a, const Vec2& b) {
    return std::acos(std::clamp(a.normalized().dot(b.normalized()), -1.0f, 1.0f));
}
}  // namespace

using WeaponTest = CombatFixture;

TEST_F(WeaponTest, PistolFiresAtItsRateEmptiesItsMagazineAndReloadsForItsReloadTime) {
    ASSERT_NE(startFight(), nullptr);
    const GunData& pistol = DataCenter::getInstance()->getGunData(kPistol);
    ASSERT_EQ(weapon()->getGunId(), kPistol);
    ASSERT_EQ(magazine(kPistol), pistol.Clip);

    hero()->shootOn(Vec2(1, 0));
    std::vector<int> shotFrames;
    int reloadStartedAt = -1;
    // Waits for one shot more than the magazine holds, since the extra one marks the end of the
    // reload. The 600 frames, 10 s, bound the loop if the gun stops firing.
    for (int frame = 0; frame < 600 && shotFrames.size() < static_cast<size_t>(pistol.Clip) + 1; ++frame) {
        const int before = handler.shotsReported;
        stepFrames(1);
        if (handler.shotsReported > before) {
            shotFrames.push_back(frame);
        }
        if (reloadStartedAt < 0 && weapon()->isReloading()) {
            reloadStartedAt = frame;
        }
    }
    ASSERT_EQ(shotFrames.size(), static_cast<size_t>(pistol.Clip) + 1);

    // Within a magazine: one shot every 1 / rateOfFire seconds, rounded up to whole frames.
    const float pause = 1.0f / pistol.rateOfFire;
    // Shots can only fall on whole frames. At 7 shots a second, for example, the pause is 0.1429 s
    // or 8.57 frames, so the gap is 9 frames, 0.15 s. The loop stops before shotFrames[Clip],
    // because the gap in front of that shot is the reload.
    for (int shot = 1; shot < pistol.Clip; ++shot) {
        const float gap = (shotFrames[shot] - shotFrames[shot - 1]) * kFrame;
        EXPECT_GE(gap, pause - kTolerance) << "shot " << shot;
        EXPECT_LT(gap, pause + kFrame + kTolerance) << "shot " << shot;
    }
    // The reload starts in the frame after the last round and lasts reloadTime.
    EXPECT_EQ(reloadStartedAt, shotFrames[pistol.Clip - 1] + 1);
    ASSERT_EQ(handler.reloads.size(), 1u);
    EXPECT_FLOAT_EQ(handler.reloads[0], pistol.reloadTime);
    const float reloadGap = (shotFrames[pistol.Clip] - shotFrames[pistol.Clip - 1]) * kFrame;
    EXPECT_GE(reloadGap, pistol.reloadTime - kTolerance);
    EXPECT_LT(reloadGap, pistol.reloadTime + kFrame + kTolerance);
    // The pistol's ammunition is never sold: the magazine refills without any stock.
    EXPECT_EQ(magazine(kPistol), pistol.Clip - 1);
}

TEST_F(WeaponTest, ShotgunPullTakesOneRoundAndSendsNinePelletsEachWithItsOwnSpread) {
    constexpr int kSpas = 40;
    holdGun(kSpas, 64);
    ASSERT_NE(startFight(), nullptr);
    const GunData& gun = DataCenter::getInstance()->getGunData(kSpas);
    ASSERT_NE(dynamic_cast<WeaponShotgun*>(weapon()), nullptr);
    const int loaded = magazine(kSpas);
    ASSERT_EQ(loaded, gun.Clip);

    hero()->shootOn(Vec2(1, 0));
    stepFrames(1);
    hero()->shootOff();

    EXPECT_EQ(magazine(kSpas), loaded - 1);
    EXPECT_EQ(handler.shotsReported, 1);
    ASSERT_EQ(world->getProjectiles().size(), static_cast<size_t>(WeaponShotgun::kPellets));
    // The headings are unit vectors close to (1, 0), so y alone tells them apart. Two pellets with
    // the same spread would merge in the set and make it too small.
    std::set<float> headings;
    const float spread = gun.accuracy * 3.14159265f / 180.0f;
    for (GameProjectile* pellet : world->getProjectiles()) {
        EXPECT_EQ(pellet->getType(), gun.bulletType);
        EXPECT_FLOAT_EQ(pellet->getDamage(), gun.damagePhysics);
        EXPECT_LE(angleBetween(pellet->getHeading(), Vec2(1, 0)), spread + kTolerance);
        headings.insert(pellet->getHeading().y);
    }
    EXPECT_EQ(headings.size(), static_cast<size_t>(WeaponShotgun::kPellets));
}

TEST_F(WeaponTest, PooledPelletsAreReusedSoLaterVolleysMakeNoNewProjectiles) {
    constexpr int kSpas = 40;
    holdGun(kSpas, 64);
    ASSERT_NE(startFight(), nullptr);
    auto volley = [this] {
        hero()->shootOn(Vec2(1, 0));
        stepFrames(1);
        hero()->shootOff();
        // The pointers are copied before the wait, because the world's list is empty once the
        // pellets are back in their pool. Equal sets from two volleys mean the same objects flew
        // again.
        std::set<GameProjectile*> shots(world->getProjectiles().begin(), world->getProjectiles().end());
        stepSeconds(4.0f);  // every pellet leaves the map margin and goes back to its pool
        return shots;
    };
    const std::set<GameProjectile*> first = volley();
    ASSERT_TRUE(world->getProjectiles().empty());
    EXPECT_EQ(volley(), first);
}

TEST_F(WeaponTest, FanLaserAlwaysSpreadsAQuarterRadianToEachSide) {
    constexpr int kFan = 83;
    holdGun(kFan, 96);
    ASSERT_NE(startFight(), nullptr);
    ASSERT_NE(dynamic_cast<WeaponFlashSG*>(weapon()), nullptr);
    hero()->shootOn(Vec2(0, 1));
    stepFrames(1);
    hero()->shootOff();
    ASSERT_EQ(world->getProjectiles().size(), 3u);
    // The order counts too: the bolts are compared by their place in the world's list, from -0.25
    // to 0.25 around the aim at a right angle.
    const float expected[] = {-0.25f, 0.0f, 0.25f};
    for (int bolt = 0; bolt < 3; ++bolt) {
        const Vec2 heading = world->getProjectiles()[bolt]->getHeading();
        EXPECT_NEAR(std::atan2(heading.y, heading.x) - 3.14159265f / 2, expected[bolt], kTolerance);
    }
}

// A stock of 2 goes into the magazine whole and leaves nothing to refill it. The weapon then notes
// that it needs a reload without starting one, and does so as soon as there is stock.
TEST_F(WeaponTest, LastRoundWithNoStockLeavesTheGunEmptyWithoutAReload) {
    constexpr int kSmg = 20;
    holdGun(kSmg, 2);
    ASSERT_NE(startFight(), nullptr);
    ASSERT_EQ(magazine(kSmg), 2);
    hero()->shootOn(Vec2(1, 0));
    stepSeconds(1.0f);
    EXPECT_EQ(magazine(kSmg), 0);
    EXPECT_TRUE(weapon()->getNeedReload());
    EXPECT_FALSE(weapon()->isReloading());
    EXPECT_TRUE(handler.reloads.empty());

    // Ammunition bought in battle: the waiting weapon starts its reload by itself.
    heroData().guns[kSmg] = 300;
    stepFrames(1);
    EXPECT_TRUE(weapon()->isReloading());
    EXPECT_EQ(handler.reloads.size(), 1u);
}

TEST_F(WeaponTest, SwitchingGunsFreezesAReloadUntilTheGunIsBack) {
    constexpr int kSmg = 20;
    holdGun(kSmg, 300);
    ASSERT_NE(startFight(), nullptr);
    const GunData& smg = DataCenter::getInstance()->getGunData(kSmg);
    weapon()->reloadBullets();
    ASSERT_TRUE(weapon()->isReloading());
    stepSeconds(smg.reloadTime / 2);
    // Kept in a variable because weapon() follows the gun in hand and would return the pistol
    // after the switch.
    GameWeapon* smgWeapon = weapon();
    const float left = smgWeapon->getCooldown();

    hero()->getWeaponSystem()->setCurrWeapon(kPistol);
    stepSeconds(smg.reloadTime * 2);
    EXPECT_TRUE(smgWeapon->isReloading());
    EXPECT_FLOAT_EQ(smgWeapon->getCooldown(), left);

    hero()->getWeaponSystem()->setCurrWeapon(kSmg);
    // Two frames before the end the reload must still run; three more frames carry it one past the
    // end. The margin absorbs rounding to whole frames.
    stepSeconds(left - 2 * kFrame);
    EXPECT_TRUE(smgWeapon->isReloading());
    stepFrames(3);
    EXPECT_FALSE(smgWeapon->isReloading());
}
