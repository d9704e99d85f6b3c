#pragma once

#include <map>

#include "engine/Geometry.h"

class GameBot;
class GameWeapon;

// The guns a combatant carries, by gun id; only the current one is driven.
class GameWeaponSystem {
public:
    explicit GameWeaponSystem(GameBot* owner);
    virtual ~GameWeaponSystem();

    GameWeaponSystem(const GameWeaponSystem&) = delete;
    GameWeaponSystem& operator=(const GameWeaponSystem&) = delete;

    // The current weapon's bookkeeping, if there is one.
    virtual void Update(float dt);
    // The current weapon's trigger pull, if there is one.
    void shootAt(const Vec2& direction);
    // Null until a weapon is added.
    GameWeapon* getCurrWeapon() const { return current; }

protected:
    GameBot* owner;
    std::map<int, GameWeapon*> weapons;
    GameWeapon* current = nullptr;
};
