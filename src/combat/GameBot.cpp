#include "combat/GameBot.h"

#include <algorithm>
#include <cmath>

#include "battle/GameWorld.h"
#include "combat/BloodBar.h"
#include "combat/GameWeapon.h"
#include "combat/GameWeaponSystem.h"
#include "profile/DataCenter.h"
#include "data/GunData.h"
#include "entity/Geometry2D.h"
#include "entity/RandomNumbers.h"

namespace {

constexpr float kHeadingTolerance = 0.595f;
constexpr float kFacingTolerance = 0.425f;
constexpr double kAlignedAngle = 1e-5;
constexpr float kMovingSpeedSq = 1e-5f;
constexpr float kMuzzleOffset = 6.0f;
constexpr Color3B kHurtColor{255, 0, 0};

// Angle in radians between the unit vector v and the direction from `from` to p.
float angleTo(const Vec2& v, const Vec2& from, const Vec2& p) {
    const Vec2 toTarget = (p - from).normalized();
    return static_cast<float>(std::acos(clampToUnitRange(v.dot(toTarget))));
}

}  // namespace

GameBot::GameBot(GameWorld* world, int hp, float boundingRadius, float maxSpeed, float maxTurnRate,
                 const Vec2& heading)
    : MovingEntity(boundingRadius, maxSpeed, maxTurnRate, heading),
      steering(this, world != nullptr ? world->getGrid() : nullptr),
      world(world),
      weaponSystem(this),
      hp(hp) {
    targetOffsetScale = static_cast<float>(1.5 * RandFloat() - 0.75);
    // Four draws in this order: the sequence of a seeded run depends on it.
    const double u1 = RandFloat();
    const double u2 = RandFloat();
    const double u3 = RandFloat();
    const double u4 = RandFloat();
    targetOffsetDir = Vec2(static_cast<float>(u1 - u2), static_cast<float>(u3 - u4)).normalized();
    // Each enemy walks at its own pace, except in TD mode where formations must keep step.
    if (DataCenter::getInstance()->currMode != GameWorld::kModeTD) {
        setMaxSpeed(getMaxSpeed() * static_cast<float>(0.8 + 0.4 * RandFloat()));
    }
}

GameBot::~GameBot() = default;

bool GameBot::init() {
    if (!Layer::init()) {
        return false;
    }
    bloodBar = BloodBar::create(world);
    if (bloodBar == nullptr) {
        return false;
    }
    addChild(bloodBar);
    bloodBar->setOffset(getBloodBarOffset());
    bloodBar->setScale(getBloodBarScale());
    if (type == 0) {
        bloodBar->setVisible(false);
    }
    return true;
}

void GameBot::setPosition(const Vec2& position) { Layer::setPosition(position); }

void GameBot::setVisible(bool visible) {
    Layer::setVisible(visible);
    if (bloodBar != nullptr) {
        bloodBar->setVisible(visible);
    }
}

void GameBot::Update(float dt) {
    const Vec2 oldPosition = getPosition();
    Vec2 velocity = getVelocity() + steering.calculate(dt);

    float cap = getSpeed();
    if (type == 0) {
        const GameWeapon* weapon = weaponSystem.getCurrWeapon();
        if (weapon != nullptr && weapon->getGunData() != nullptr) {
            cap = getSpeed() * (1.0f - weapon->getGunData()->deceleration);
        }
    }
    // A gun heavier than the hero can carry stops it rather than turning it round.
    cap = std::max(cap, 0.0f);
    if (velocity.length() > cap) {
        velocity = velocity.normalized() * cap;
    }
    setVelocity(velocity);

    if (velocity.lengthSquared() > kMovingSpeedSq) {
        setHeading(velocity.normalized());
        Vec2 next = getPosition() + velocity * dt;
        if (world != nullptr) {
            const Size mapSize = world->getMapSize();
            CheckBoundary(next, getBoundingRadius(), static_cast<float>(static_cast<int>(mapSize.width)),
                          static_cast<float>(static_cast<int>(mapSize.height)));
        }
        setPosition(next);
    }

    if (steering.isCellSpaceOn() && world != nullptr && world->getGrid() != nullptr) {
        world->getGrid()->UpdateEntity(this, oldPosition);
    }

    if (type != 0) {
        setFacing(getHeading());
    }
    // Only the hero ever carries a weapon; without one both calls do nothing.
    weaponSystem.Update(dt);
    if (shooting) {
        weaponSystem.shootAt(getFacing());
    }

    // A crowd mostly stands or walks straight: turn and move the look only when something changed.
    const Vec2& facing = getFacing();
    if (facing != drawnFacing || getRotation() != drawnRotation) {
        setRotation(headingToDegree(facing));
        drawnFacing = facing;
        drawnRotation = getRotation();
    }
    if (bloodBar != nullptr && bloodBar->getPosition() != getPosition()) {
        bloodBar->setPosition(getPosition());
    }
}

void GameBot::takedAShoot(GameWeapon*) {}
bool GameBot::remainClips(GameWeapon*) { return false; }
bool GameBot::haveRemainClips(GameWeapon*) { return false; }
bool GameBot::giveClip(GameWeapon*) { return false; }
void GameBot::onReloadBullet(float) {}
void GameBot::addHp(float) {}
void GameBot::setUnhurtPeriodTime() {}
void GameBot::tryTempWeapon(int, int) {}
bool GameBot::isFullHp() { return false; }
int GameBot::getEnemyId() { return 0; }
void GameBot::resetEnemy() {}
void GameBot::beginNewLife() {}
void GameBot::onStartAutoShoot() {}
void GameBot::onStopAutoShoot() {}
bool GameBot::isDead() { return hp <= 0; }
Vec2 GameBot::getBloodBarOffset() { return bloodBarOffset; }
float GameBot::getBloodBarScale() { return bloodBarScale; }
float GameBot::getHpRate() { return hpRate; }

float GameBot::getTargetHeadingAngle(const Vec2& p) const { return angleTo(getHeading(), getPosition(), p); }

float GameBot::getTargetFacingAngle(const Vec2& p) const { return angleTo(getFacing(), getPosition(), p); }

bool GameBot::isHeadingTargetPosition(const Vec2& p) const { return getTargetHeadingAngle(p) < kHeadingTolerance; }

bool GameBot::isFacingTargetPosition(const Vec2& p) const { return getTargetFacingAngle(p) < kFacingTolerance; }

bool GameBot::rotateTowardPosition(Vec2& v, const Vec2& p) const {
    const Vec2 t = p - getPosition();
    const double tx = t.x;
    const double ty = t.y;
    const double tLength = std::sqrt(tx * tx + ty * ty);
    // Standing on the target there is no direction to turn to; a division by zero would turn v into NaN.
    if (tLength == 0.0) {
        return true;
    }
    const double cosine = (v.x * tx + v.y * ty) / tLength;
    const double angle = std::acos(clampToUnitRange(cosine));
    if (angle < kAlignedAngle) {
        return true;
    }
    // One step per call whatever the frame time: callers that turn every frame turn maxTurnRate a frame.
    const double step = std::min(angle, static_cast<double>(getMaxTurnRate()));
    const bool clockwise = v.y * t.x > v.x * t.y;
    Vec2DRotateAroundOrigin(v, static_cast<float>(clockwise ? -step : step));
    return false;
}

bool GameBot::rotateFacingTowardPosition(const Vec2& p) {
    Vec2 facing = getFacing();
    const bool aligned = rotateTowardPosition(facing, p);
    setFacing(facing);
    return aligned;
}

bool GameBot::rotateHeadingToFacePosition(const Vec2& p) {
    Vec2 heading = getHeading();
    const bool aligned = rotateTowardPosition(heading, p);
    setHeading(heading);
    return aligned;
}

void GameBot::shootOn(const Vec2& direction) {
    // A finger on the exact centre of the stick points nowhere: shots fired along (0, 0) would
    // stand where they were made for ever.
    if (direction.length() > 0) {
        setFacing(direction);
    }
    shooting = true;
}

void GameBot::shootOff() { shooting = false; }

Vec2 GameBot::getShootPos() const {
    const Vec2& facing = getFacing();
    return getPosition() + Vec2(facing.y, -facing.x) * kMuzzleOffset;
}

Vec2 GameBot::getTargetPosition(const Vec2& p) const {
    const float distance = getPosition().distance(p);
    if (distance < 1.0f) {
        return p;
    }
    return p + targetOffsetDir * (distance * targetOffsetScale);
}

void GameBot::initHeading(const Vec2& heading) {
    setHeading(heading);
    setRotation(headingToDegree(heading));
}

void GameBot::showHurtEffect() {
    if (bloodBar != nullptr && !isDead()) {
        bloodBar->onHurt(getHpRate());
    }
    // Outside a battle nothing would move the flash on.
    if (bodySprite == nullptr || world == nullptr) {
        return;
    }
    if (!hurtFlashListed) {
        hurtFlashListed = true;
        world->flashHurt(this);
    }
    hurtFlash.start();
}

bool GameBot::advanceHurtFlash(float dt) {
    const unsigned asked = hurtFlash.advance(dt);
    if ((asked & HurtFlash::kTurnRed) != 0) {
        bodySprite->setColor(kHurtColor);
    }
    if ((asked & HurtFlash::kTurnBack) != 0) {
        setColorToOrigin();
    }
    hurtFlashListed = hurtFlash.isRunning();
    return hurtFlashListed;
}

void GameBot::setColorToOrigin() {
    if (bodySprite != nullptr) {
        bodySprite->setColor(originColor);
    }
}

void GameBot::showHurtEffectDone() {
    hurtFlash.stop();
    setColorToOrigin();
}
