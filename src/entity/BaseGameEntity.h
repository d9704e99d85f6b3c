#pragma once

struct Telegram;

// Base of every battle actor. Each entity gets a fresh identity at construction that is never changed
// or reused, so identity 0 never names an entity (telegrams from the world, hazards and pickups use it).
class BaseGameEntity {
public:
    BaseGameEntity();
    virtual ~BaseGameEntity() = default;

    // A copy would share the identity.
    BaseGameEntity(const BaseGameEntity&) = delete;
    BaseGameEntity& operator=(const BaseGameEntity&) = delete;

    virtual int getID() const;
    // Answers whether the telegram was handled; by default nothing is.
    virtual bool handleMessage(const Telegram& telegram);
    virtual void Update(float dt);

    // Process-wide counter: the first call returns 1. Identities keep counting across battles.
    static int getNextID();

private:
    int id;
};
