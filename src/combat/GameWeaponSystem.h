#pragma once

#include <map>

#include "engine/Geometry.h"

class GameBot;
class GameWeapon;

// The guns a combatant carries, by gun id; only the current one is updated and fired, so the
// cooldown and any reload of the others stand still until they are current again.
class GameWeaponSystem {
public:
    explicit GameWeaponSystem(GameBot* owner);
    virtual ~GameWeaponSystem();

    GameWeaponSystem(const GameWeaponSystem&) = delete;
    GameWeaponSystem& operator=(const GameWeaponSystem&) = delete;

    // Creates the weapon of the gun's class and makes it current; ids of 0 or less and guns
    // already carried are ignored. The id must be in the gun table.
    void addWeapon(int gunId);
    // An id without a weapon leaves the current one.
    void setCurrWeapon(int gunId);
    GameWeapon* getCurrWeapon() const { return current; }
    bool armedWeapon(int gunId) const { return weapons.count(gunId) > 0; }
    void shootAt(const Vec2& direction);
    virtual void Update(float dt);
    // Deletes every weapon.
    void initialize();

    const std::map<int, GameWeapon*>& getWeapons() const { return weapons; }

private:
    GameBot* owner;
    std::map<int, GameWeapon*> weapons;
    GameWeapon* current = nullptr;
};
