// The shot entry points of the battle world: projectiles come from the per-kind pools, or are made
// once and kept for the rest of the battle.
#include <map>
#include <vector>

#include "battle/GameWorld.h"
#include "combat/GameProjectile.h"
#include "combat/ProjectileCommon.h"
#include "combat/ProjectileGengZong.h"
#include "combat/ProjectileLaser.h"
#include "combat/ProjectileLaserLine.h"
#include "combat/ProjectileRPG.h"
#include "combat/ProjectileShortRange.h"
#include "data/GunData.h"
#include "entity/Geometry2D.h"

namespace {
constexpr int kProjectileZOrder = 50;
// Look for lasers made through shoot(), which has no look parameter; shootLaser() passes its
// caller's look instead.
constexpr int kLaserLookOfPlainShot = 1;

using ProjectileMaker = GameProjectile* (*)(GameWorld*);

// Gives every class whose create() takes just the world the same plain function signature, so the
// kind table can hold them side by side as constants.
template <class Projectile>
GameProjectile* make(GameWorld* world) {
    return Projectile::create(world);
}

GameProjectile* makeLaser(GameWorld* world) { return ProjectileLaser::create(world, kLaserLookOfPlainShot); }

struct ProjectileClassRow {
    int kind;
    ProjectileMaker maker;
};

// Kind to class; a kind without a row makes a ProjectileSmallYellow, which is pooled under kind 1.
constexpr ProjectileClassRow kProjectileClasses[] = {
    {1, make<ProjectileSmallYellow>},
    {2, make<ProjectileMiddleYellow>},
    {3, make<ProjectileSmallBlue>},
    {4, make<ProjectileMiddleBlue>},
    {5, make<ProjectileSmallGreen>},
    {6, make<ProjectileMiddleGreen>},
    {7, make<ProjectileSmallRed>},
    {8, make<ProjectileMiddleRed>},
    {9, make<ProjectileBigRed>},
    {ProjectileRPG::kKind, make<ProjectileRPG>},
    {ProjectileLaser::kKind, makeLaser},
    {ProjectileLaserLine::kKind, make<ProjectileLaserLine>},
    {ProjectileGengZong::kKind, make<ProjectileGengZong>},
    {104, make<ProjectileFire>},
    {105, make<ProjectileIce>},
};

// Decides which class is built, nothing more: the pools are searched first, by shoot(), under the
// kind that was asked for.
ProjectileMaker makerOf(int kind) {
    for (const ProjectileClassRow& row : kProjectileClasses) {
        if (row.kind == kind) {
            return row.maker;
        }
    }
    return make<ProjectileSmallYellow>;
}

// The oldest idle projectile of the kind, or null; looking does not create a pool.
GameProjectile* takePooled(std::map<int, std::vector<GameProjectile*>>& pools, int kind) {
    const auto pool = pools.find(kind);
    if (pool == pools.end() || pool->second.empty()) {
        return nullptr;
    }
    // Finished shots are appended at the back, so taking from the front reuses them in the order
    // they finished.
    GameProjectile* projectile = pool->second.front();
    pool->second.erase(pool->second.begin());
    return projectile;
}

// The spinning attack: the carrier's tag counts its bullets from this base.
constexpr int kVrilleTagBase = 20000;
// Steps run from 0 to 71 at 10 degrees each, so 72 bullets make two full turns. Steps 0 to 35, the
// first turn, carry the strong damage; steps 36 to 71, the second, the weaker one.
constexpr int kVrilleLastStep = 71;
constexpr int kVrilleBulletKind = 9;
constexpr int kVrilleStrongSteps = 35;
constexpr float kVrilleStrongDamage = 2000.0f;
constexpr float kVrilleDamage = 1000.0f;
constexpr float kVrilleSpeed = 1500.0f;
constexpr float kVrilleDegreesPerStep = 10.0f;
}  // namespace

// Moves the live shots and retires the finished ones into the pools. A retired shot is hidden but
// stays a child of the root node, which is why shoot() and shootLaser() add only newly made ones
// to it.
void GameWorld::updateProjectiles(float dt) {
    // By index: a finished shot leaves the list in the same walk.
    for (std::size_t i = 0; i < projectiles.size();) {
        GameProjectile* projectile = projectiles[i];
        projectile->Update(dt);
        if (!projectile->isFinished()) {
            ++i;
            continue;
        }
        projectile->recycle();
        projectile->setVisible(false);
        // The key is the type the projectile reports, not the kind passed to shoot(), so a class
        // must report the kind of its table row for its shots to be found again.
        projectilePools[projectile->getType()].push_back(projectile);
        // The next shot slides into index i, so i must not advance here or that shot would miss
        // its update this frame.
        projectiles.erase(projectiles.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Reuses an idle projectile of the kind or builds one, then hands it the shot's values through
// startByTarget(), the same for both cases. The world keeps the returned pointer in its list and
// will reuse the object for a later shot once it finishes, so a caller should adjust it right away
// rather than hold on to it.
GameProjectile* GameWorld::shoot(int bulletType, GameBot* shooter, const Vec2& direction, float damage, float speed,
                                 float pierce, float crit) {
    GameProjectile* projectile = takePooled(projectilePools, bulletType);
    if (projectile == nullptr) {
        projectile = makerOf(bulletType)(this);
        rootNode->addChild(projectile, kProjectileZOrder);
    }
    projectile->startByTarget(shooter, direction, damage, speed, pierce, crit);
    projectiles.push_back(projectile);
    return projectile;
}

// Has its own path because creating a laser needs the look, which the maker table cannot pass on.
// Lasers made here and through shoot() share one pool.
GameProjectile* GameWorld::shootLaser(GameBot* shooter, const Vec2& direction, const GunData& gun, int look) {
    GameProjectile* projectile = takePooled(projectilePools, ProjectileLaser::kKind);
    if (projectile == nullptr) {
        projectile = ProjectileLaser::create(this, look);
        rootNode->addChild(projectile, kProjectileZOrder);
    }
    projectile->startByTarget(shooter, direction, gun.damagePhysics, static_cast<float>(gun.bulletSpeed), gun.pierce,
                              gun.crit);
    projectiles.push_back(projectile);
    return projectile;
}

GameProjectile* GameWorld::shootLaserLine(GameBot* shooter, const Vec2& direction, const GunData& gun) {
    return shoot(ProjectileLaserLine::kKind, shooter, direction, gun.damagePhysics,
                 static_cast<float>(gun.bulletSpeed), gun.pierce, gun.crit);
}

GameProjectile* GameWorld::shootRPG(GameBot* shooter, const Vec2& direction, const GunData& gun) {
    return shoot(ProjectileRPG::kKind, shooter, direction, gun.damagePhysics, static_cast<float>(gun.bulletSpeed),
                 gun.pierce, gun.crit);
}

// Fires one bullet of the spin per call and counts by raising the carrier's tag. The tag must
// start at the base: 20000 fires at 0 degrees, 20071 fires the last bullet at 710 degrees, and the
// call that finds 20072 removes the carrier instead.
void GameWorld::vrilleShoot(Node* node) {
    const int step = node->getTag() - kVrilleTagBase;
    if (step > kVrilleLastStep) {
        // Kept alive until the frame ends: this runs inside the carrier's own repeating action.
        node->retain();
        node->stopAllActions();
        node->removeFromParent();
        node->autorelease();
        return;
    }
    const Vec2 direction = degreeToVector(static_cast<float>(step) * kVrilleDegreesPerStep);
    const float damage = step > kVrilleStrongSteps ? kVrilleDamage : kVrilleStrongDamage;
    GameProjectile* bullet = shoot(kVrilleBulletKind, hero, direction, damage, kVrilleSpeed, 1.0f, 0.0f);
    // Set after shoot(), so that it replaces whatever position the start gave the bullet: the hero
    // is the shooter, but the bullet leaves from the carrier.
    bullet->setPosition(node->getPosition());
    node->setTag(node->getTag() + 1);
}
