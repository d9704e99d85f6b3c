#pragma once

#include "engine/Geometry.h"

class GameBot;
class GameWorld;
struct GunData;

// One carried gun: the timing of its shots (cooldown from the rate of fire), its reloads and the
// spread of its shots. It never counts rounds: its owner answers whether one is loaded, is told
// when one is fired and fills the magazine when a reload is over. The classes differ only in what
// one trigger pull fires.
class GameWeapon {
public:
    GameWeapon(GameBot* owner, const GunData& gunData);
    virtual ~GameWeapon() = default;

    GameWeapon(const GameWeapon&) = delete;
    GameWeapon& operator=(const GameWeapon&) = delete;

    // One trigger pull toward direction; nothing when cooling, reloading or empty.
    virtual void shootAt(const Vec2& direction) = 0;
    // Reload and cooldown bookkeeping; only the current weapon is updated.
    virtual void Update(float dt);

    // Cooled down and a round loaded.
    bool isReadyForNextShot();
    // After a shot: the pause until the next one, or an empty magazine to reload.
    void updateTimeWeaponIsNextAvailable();
    // Starts a reload when ammunition allows and none is running.
    void reloadBullets();

    GameBot* getOwner() const { return owner; }
    const GunData* getGunData() const { return gunData; }
    int getGunId() const;
    float getRateOfFire() const { return rateOfFire; }
    float getCooldown() const { return cooldown; }
    float getSpread() const { return spread; }
    bool isReloading() const { return reloading; }
    bool getNeedReload() const { return needReload; }

    // direction turned by a uniform random angle within plus or minus spread radians.
    static Vec2 addNoiseToAim(const Vec2& direction, float spread);

protected:
    // The steps every pull shares. beginShot: false when the gun cannot fire now, otherwise one
    // round leaves the magazine. endShot: the shot sound and the pause until the next shot.
    bool beginShot();
    void endShot();
    GameWorld* getWorld() const;
    // One bullet of the given kind with this gun's damage, speed, pierce and critical chance.
    void fireBullet(int kind, const Vec2& direction);

    GameBot* owner;
    const GunData* gunData;
    float rateOfFire;
    float cooldown = 0;
    float spread;
    bool reloading = false;
    bool needReload = false;
};
