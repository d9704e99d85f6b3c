/*
 * Keeps pairs of id and pointer in one vector sorted by id, so that lookup, registration and
 * removal each find their place by binary search. Registration inserts at the place found, which
 * keeps the order the searches rely on.
 */
#include "entity/EntityManager.h"

#include <algorithm>

#include "entity/BaseGameEntity.h"

namespace {
// Room for a crowded battle (121 enemies and the hero) before the array has to grow.
constexpr std::size_t reservedEntries = 256;

bool identityBelow(const std::pair<int, BaseGameEntity*>& entry, int id) { return entry.first < id; }
}  // namespace

EntityManager::EntityManager() { entries.reserve(reservedEntries); }

EntityManager* EntityManager::Instance() {
    static EntityManager instance;
    return &instance;
}

std::vector<EntityManager::Entry>::const_iterator EntityManager::find(int id) const {
    const auto position = std::lower_bound(entries.begin(), entries.end(), id, identityBelow);
    // The search stops at the first id not below the wanted one: with 2 and 5 stored, asking for 4
    // lands on 5, so equality must be checked too.
    return position != entries.end() && position->first == id ? position : entries.end();
}

void EntityManager::RegisterEntity(BaseGameEntity* entity) {
    if (entity == nullptr) {
        return;
    }
    const int id = entity->getID();
    const auto position = std::lower_bound(entries.begin(), entries.end(), id, identityBelow);
    if (position != entries.end() && position->first == id) {
        return;
    }
    entries.insert(position, Entry(id, entity));
}

BaseGameEntity* EntityManager::GetEntityFromID(int id) const {
    const auto position = find(id);
    return position != entries.end() ? position->second : nullptr;
}

void EntityManager::RemoveEntity(BaseGameEntity* entity) {
    if (entity == nullptr) {
        return;
    }
    const auto position = find(entity->getID());
    if (position != entries.end()) {
        entries.erase(position);
    }
}

// Clearing keeps the vector's capacity for the next registrations.
void EntityManager::Reset() { entries.clear(); }
