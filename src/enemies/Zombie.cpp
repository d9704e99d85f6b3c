/*
 * Serves several kinds of zombie with one class: size, tint, flinching and the companion they
 * bring are looked up by the record's id whenever they are needed. Behaviour is handed to a
 * separate machine object, to which updates, state messages and flinches are passed on. A timer
 * beside it spawns companions for the kinds that carry one.
 */
#include "enemies/Zombie.h"

#include <map>
#include <optional>

#include "battle/GameWorld.h"

namespace {

// What sets one kind apart from another. A new kind needs just a row in the table below; no tint
// means that none is asked for.
struct Look {
    float bodyScale;
    std::optional<Color3B> tint;
    float bloodBarScale;
    bool flinches;
    int companionId;  // 0: carries none
};

// Looks by id. Ids outside the table (kinds standing in for one still to come) look like id 1.
const std::map<int, Look>& lookTable() {
    static const std::map<int, Look> table = {
        {1, {0.8f, std::nullopt, 0.5f, true, 0}},
        {2, {0.9f, Color3B{99, 99, 99}, 0.6f, true, 0}},
        {9, {1.1f, std::nullopt, 0.6f, false, 1}},
        {10, {1.1f, Color3B{112, 233, 127}, 0.6f, false, 3}},
        {11, {1.1f, Color3B{255, 96, 15}, 0.6f, false, 4}},
    };
    return table;
}

// The row for id 1 must stay in the table, since at() throws without it. The reference handed out
// stays valid because the table is static and is never changed.
const Look& lookOf(int enemyId) {
    const auto found = lookTable().find(enemyId);
    return found != lookTable().end() ? found->second : lookTable().at(1);
}

const Vec2 kBloodBarOffset{0, 20};

}  // namespace

Zombie* Zombie::create(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& record) {
    return finishCreate(new Zombie(world, batchNode, record));
}

Zombie::Zombie(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& record)
    : Enemy(world, batchNode, record) {}

// Stores the value in the inherited field as well as returning it, so code reading the field sees
// the same offset. The scale below works the same way.
Vec2 Zombie::getBloodBarOffset() {
    bloodBarOffset = kBloodBarOffset;
    return bloodBarOffset;
}

float Zombie::getBloodBarScale() {
    bloodBarScale = lookOf(data.id).bloodBarScale;
    return bloodBarScale;
}

Enemy::BodyLook Zombie::getBodyLook() const {
    return {"zombie_walk0000.png", Vec2(0.5f, 0.36f), lookOf(data.id).tint, lookOf(data.id).bodyScale, 5};
}

void Zombie::initAnimation() {
    walkAniName = "Zombie_walk_Ani";
    attackAniName = "Zombie_attack_Ani";
    cachedAnimation(walkAniName, "zombie_walk%04d.png", 0, 31, 0.025f);
    cachedAnimation(attackAniName, "zombie_attack%04d.png", 0, 26, 1.0f / 60);
}

// Has to run before the first update or message, both of which use the started machine without
// checking for it.
void Zombie::initStateMachine() { machine.start(this); }

void Zombie::updateStateMachine(float dt) { machine.get()->Update(dt); }

bool Zombie::handleStateMessage(const Telegram& telegram) { return machine.get()->HandleMessage(telegram); }

void Zombie::changeToGetHurt() { machine.flinch(); }

bool Zombie::flinches() const { return lookOf(data.id).flinches; }

// The timer runs for every kind and starts over each time; for kinds without a companion the call
// simply does nothing.
void Zombie::updateTimers(float dt) {
    moreEnemyTime -= dt;
    if (moreEnemyTime <= 0) {
        moreEnemyTime = kCompanionSeconds;
        createMoreEnemy();
    }
}

// The newcomer appears on the zombie's own spot: id 9 brings id 1, id 10 brings id 3 and id 11
// brings id 4.
void Zombie::createMoreEnemy() {
    const int companion = lookOf(data.id).companionId;
    if (companion != 0 && world != nullptr) {
        world->createEnemyByID(companion, getPosition(), true);
    }
}

void Zombie::showDeathAnimation() {
    // The scale is passed along because bodies differ in size, from 0.8 to 1.1 in the table, and
    // the remains should match.
    world->addZombieDeathAnimation(getPosition(), bodySprite->getScale(), bodySprite->getRotation(),
                                   bodySprite->getColor());
}
