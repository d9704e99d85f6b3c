/*
 * Hands out increasing ids from one shared counter and supplies default handlers that ignore
 * telegrams and updates.
 */
#include "entity/BaseGameEntity.h"

BaseGameEntity::BaseGameEntity() : id(getNextID()) {}

int BaseGameEntity::getID() const { return id; }

bool BaseGameEntity::handleMessage(const Telegram&) { return false; }

void BaseGameEntity::Update(float) {}

int BaseGameEntity::getNextID() {
    static int lastID = 0;
    return ++lastID;
}
