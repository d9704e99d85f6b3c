#include "combat/GameWeaponSystem.h"

#include "combat/GameWeapon.h"

GameWeaponSystem::GameWeaponSystem(GameBot* owner) : owner(owner) {}

GameWeaponSystem::~GameWeaponSystem() {
    for (auto& entry : weapons) {
        delete entry.second;
    }
}

void GameWeaponSystem::Update(float dt) {
    if (current != nullptr) {
        current->Update(dt);
    }
}

void GameWeaponSystem::shootAt(const Vec2& direction) {
    if (current != nullptr) {
        current->shootAt(direction);
    }
}

void GameWeaponSystem::setCurrWeapon(int gunId) {
    const auto found = weapons.find(gunId);
    if (found != weapons.end()) {
        current = found->second;
    }
}
