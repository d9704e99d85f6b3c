/*
 * Paces the shots of one gun. A pull runs beginShot, fires its bullets and ends with endShot,
 * which either starts the cooldown or asks for a reload. Update starts that reload, counts the
 * same cooldown down and then has the owner fill the magazine.
 */
#include "combat/GameWeapon.h"

#include "battle/GameWorld.h"
#include "combat/AudioPlayer.h"
#include "combat/GameBot.h"
#include "data/GunData.h"
#include "entity/Geometry2D.h"
#include "entity/RandomNumbers.h"

namespace {
constexpr float kRadiansPerDegree = 3.14159265f / 180.0f;
}  // namespace

GameWeapon::GameWeapon(GameBot* owner, const GunData& gunData)
    : owner(owner),
      gunData(&gunData),
      rateOfFire(gunData.rateOfFire),
      spread(gunData.accuracy * kRadiansPerDegree) {}

int GameWeapon::getGunId() const { return gunData->id; }

GameWorld* GameWeapon::getWorld() const { return owner->getWorld(); }

Vec2 GameWeapon::addNoiseToAim(const Vec2& direction, float spreadRadians) {
    Vec2 aimed = direction;
    // Stretches a draw from 0..1 to -1..1: 0.75 with a spread of 0.2 turns the aim by 0.1 radians.
    Vec2DRotateAroundOrigin(aimed, static_cast<float>(2.0 * RandFloat() - 1.0) * spreadRadians);
    return aimed;
}

bool GameWeapon::isReadyForNextShot() { return cooldown <= 0.0f && owner->remainClips(this); }

void GameWeapon::updateTimeWeaponIsNextAvailable() {
    if (owner->remainClips(this)) {
        // Five shots a second give a pause of 0.2 seconds.
        cooldown = 1.0f / rateOfFire;
    } else {
        needReload = true;
    }
}

void GameWeapon::fireBullet(int kind, const Vec2& direction) {
    getWorld()->shoot(kind, owner, direction, gunData->damagePhysics, static_cast<float>(gunData->bulletSpeed),
                      gunData->pierce, gunData->crit);
}

bool GameWeapon::beginShot() {
    if (!isReadyForNextShot()) {
        return false;
    }
    owner->takedAShoot(this);
    return true;
}

void GameWeapon::endShot() {
    AudioPlayer::getInstance()->playFmodSound(gunData->fireAudio);
    updateTimeWeaponIsNextAvailable();
}

void GameWeapon::reloadBullets() {
    // Refused without spare rounds; needReload stays set, so Update asks again.
    if (gunData->buyClipPrice > 0 && !owner->haveRemainClips(this)) {
        return;
    }
    if (reloading) {
        return;
    }
    needReload = false;
    reloading = true;
    owner->onReloadBullet(gunData->reloadTime);
    // The reload borrows the cooldown, which keeps isReadyForNextShot false until it is over.
    cooldown = gunData->reloadTime;
    AudioPlayer::getInstance()->playEffect(gunData->changeClipAudio, false);
}

void GameWeapon::Update(float dt) {
    if (needReload) {
        reloadBullets();
    }
    cooldown -= dt;
    // When giveClip fails, reloading stays set and the next update tries again.
    if (reloading && cooldown <= 0.0f && owner->giveClip(this)) {
        reloading = false;
    }
}
