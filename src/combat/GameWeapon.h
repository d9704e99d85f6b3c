#pragma once

#include "engine/Geometry.h"

class GameBot;
struct GunData;

// One carried gun: turns trigger pulls into shots with the gun's timing.
class GameWeapon {
public:
    GameWeapon(GameBot* owner, const GunData& gunData);
    virtual ~GameWeapon() = default;

    GameWeapon(const GameWeapon&) = delete;
    GameWeapon& operator=(const GameWeapon&) = delete;

    virtual void shootAt(const Vec2& direction) = 0;
    virtual void Update(float dt);

    const GunData* getGunData() const { return gunData; }
    GameBot* getOwner() const { return owner; }

protected:
    GameBot* owner;
    const GunData* gunData;
};
