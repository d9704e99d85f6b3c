#pragma once

#include <utility>
#include <vector>

class BaseGameEntity;

// Process-wide registry from identity to entity (not owned), so telegrams can name their receiver.
// Kept as a sorted array: lookups stay ordered-map lookups and re-registering pooled enemies reuses
// capacity instead of allocating.
class EntityManager {
public:
    static EntityManager* Instance();

    // Does nothing when the identity is already registered (the first entry stays) or entity is null.
    void RegisterEntity(BaseGameEntity* entity);
    // Null when nothing is registered under the identity.
    BaseGameEntity* GetEntityFromID(int id) const;
    // Does nothing when the entity's identity is not registered.
    void RemoveEntity(BaseGameEntity* entity);
    // Forgets every entity; the battle world calls it when it is torn down, together with
    // MessageDispatcher::Reset, so that nothing reaches an entity of a finished battle. (Were a world
    // torn down after the next battle's world registered, it would instead remove only its own entities:
    // identities are never reused, so telegrams still queued for them find no receiver.)
    void Reset();

private:
    EntityManager();

    using Entry = std::pair<int, BaseGameEntity*>;
    std::vector<Entry>::const_iterator find(int id) const;

    std::vector<Entry> entries;  // sorted by identity
};
