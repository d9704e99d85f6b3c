/*
 * Checks the entity registry and the starting values of a moving entity. The registry is one
 * process-wide instance that maps an identity to the entity's own address, so the fixture empties
 * it around each of its tests. The cases follow an entity through registration, lookup, removal
 * and a full reset, and show that its identity survives all of these. The last test needs no
 * registry and looks only at what a constructor leaves behind.
 */
#include <gtest/gtest.h>

#include "entity/EntityManager.h"
#include "entity/MovingEntity.h"
#include "entity/Telegram.h"

namespace {
class EntityManagerTest : public ::testing::Test {
protected:
    void SetUp() override { EntityManager::Instance()->Reset(); }
    void TearDown() override { EntityManager::Instance()->Reset(); }
};
}  // namespace

TEST_F(EntityManagerTest, IdentitiesAreFreshAndNeverZero) {
    // Expected identities are taken relative to the counter, because entities built by earlier
    // tests in the same process have already moved it on.
    const int next = BaseGameEntity::getNextID() + 1;
    BaseGameEntity first, second;
    EXPECT_EQ(first.getID(), next);
    EXPECT_EQ(second.getID(), next + 1);
    EXPECT_GT(first.getID(), 0);
}

TEST_F(EntityManagerTest, RegisterLookUpAndRemove) {
    EntityManager* registry = EntityManager::Instance();
    BaseGameEntity hero, zombie;
    registry->RegisterEntity(&zombie);
    registry->RegisterEntity(&hero);
    EXPECT_EQ(registry->GetEntityFromID(hero.getID()), &hero);
    EXPECT_EQ(registry->GetEntityFromID(zombie.getID()), &zombie);
    EXPECT_EQ(registry->GetEntityFromID(0), nullptr);
    EXPECT_EQ(registry->GetEntityFromID(zombie.getID() + 1000), nullptr);

    registry->RemoveEntity(&zombie);
    registry->RemoveEntity(&zombie);  // not registered any more: nothing happens
    EXPECT_EQ(registry->GetEntityFromID(zombie.getID()), nullptr);
    EXPECT_EQ(registry->GetEntityFromID(hero.getID()), &hero);

    registry->RegisterEntity(&zombie);  // back from the pool under the same identity
    EXPECT_EQ(registry->GetEntityFromID(zombie.getID()), &zombie);

    registry->Reset();
    EXPECT_EQ(registry->GetEntityFromID(hero.getID()), nullptr);
    EXPECT_EQ(registry->GetEntityFromID(zombie.getID()), nullptr);
}

TEST_F(EntityManagerTest, RegisteringTwiceLeavesOneEntry) {
    BaseGameEntity entity;
    EntityManager::Instance()->RegisterEntity(&entity);
    EntityManager::Instance()->RegisterEntity(&entity);
    // A null entity must be accepted without effect. The single removal below then has to undo
    // both registrations of the entity.
    EntityManager::Instance()->RegisterEntity(nullptr);
    EntityManager::Instance()->RemoveEntity(&entity);
    EXPECT_EQ(EntityManager::Instance()->GetEntityFromID(entity.getID()), nullptr);
}

TEST(MovingEntity, StartsFromItsConstructorArguments) {
    // The heading is normalised: (3, 4) has length 5 and becomes (0.6, 0.8). Speed starts at the
    // maximum although the velocity is still zero.
    MovingEntity entity(20, 120, 3.14f, {3, 4});
    EXPECT_FLOAT_EQ(entity.getBoundingRadius(), 20);
    EXPECT_FLOAT_EQ(entity.getMaxSpeed(), 120);
    EXPECT_FLOAT_EQ(entity.getSpeed(), 120);
    EXPECT_FLOAT_EQ(entity.getMaxTurnRate(), 3.14f);
    EXPECT_FLOAT_EQ(entity.getHeading().x, 0.6f);
    EXPECT_FLOAT_EQ(entity.getHeading().y, 0.8f);
    EXPECT_EQ(entity.getFacing(), entity.getHeading());
    EXPECT_EQ(entity.getVelocity(), Vec2());
    EXPECT_FALSE(entity.handleMessage({}));

    // A zero heading has no direction to normalise, so the entity falls back to facing up.
    MovingEntity still(5, 0, 1, {0, 0});
    EXPECT_EQ(still.getHeading(), Vec2(0, 1));
}
