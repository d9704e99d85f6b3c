/*
 * Runs enemies that march left across the field without a state machine, driven by one table that
 * gives each playable id its look, walk clip, reach and death. Creation checks the id against that
 * table, and the later lookups rely on that check. In an update the base class goes first, then
 * the enemy strikes the hero if close enough, and it is ended once past the end of the path.
 * Incoming damage goes through a filter on x before the base class sees it.
 */
#include "enemies/EnemyTD.h"

#include <map>
#include <string>

#include "battle/GameWorld.h"
#include "combat/BloodBar.h"
#include "profile/DataCenter.h"
#include "engine/SpriteBatchNode.h"
#include "entity/MessageDispatcher.h"
#include "entity/MessageType.h"
#include "entity/Telegram.h"

namespace {

enum class DeathLook { Zombie, Ogre };

struct WalkAnimation {
    const char* name;
    const char* frames;
    int count;
    float secondsPerFrame;
};

const WalkAnimation kZombieWalk{"Zombie_Walk_Ani", "zombie_walk%04d.png", 31, 0.025f};
const WalkAnimation kZombieRun{"Zombie_Run_Ani", "zombie_run%04d.png", 25, 1.0f / 60};
const WalkAnimation kOgreWalk{"Ogre_Walk_Ani", "ogre_walk%04d.png", 31, 0.05f};

struct TDLook {
    const char* firstFrame;
    float scale;
    std::optional<Color3B> tint;
    const WalkAnimation* walk;
    float reach;  // beyond the hero's bounding radius
    DeathLook death;
};

const Vec2 kZombieAnchor{0.5f, 0.36f};
const Vec2 kOgreAnchor{0.5f, 0.4f};

// The table is the single list of playable ids: playsId answers from it, so a new row also makes
// its id playable. Rows point at the walk constants above, so a change to one walk's timing
// reaches every row that uses it, such as ids 4 and 11 for the run.
const std::map<int, TDLook>& lookTable() {
    static const std::map<int, TDLook> table = {
        {1, {"zombie_walk0000.png", 0.8f, std::nullopt, &kZombieWalk, 15, DeathLook::Zombie}},
        {2, {"zombie_walk0000.png", 0.9f, Color3B{99, 99, 99}, &kZombieWalk, 15, DeathLook::Zombie}},
        {3, {"zombie_walk0000.png", 0.8f, Color3B{112, 233, 127}, &kZombieWalk, 15, DeathLook::Zombie}},
        {4, {"zombie_run0000.png", 0.8f, Color3B{255, 96, 15}, &kZombieRun, 15, DeathLook::Zombie}},
        {9, {"zombie_walk0000.png", 1.1f, std::nullopt, &kZombieWalk, 20, DeathLook::Zombie}},
        {10, {"zombie_walk0000.png", 1.1f, Color3B{112, 233, 127}, &kZombieWalk, 20, DeathLook::Zombie}},
        {11, {"zombie_walk0000.png", 1.1f, Color3B{255, 96, 15}, &kZombieRun, 20, DeathLook::Zombie}},
        {45, {"zombie_walk0000.png", 1.5f, Color3B{35, 35, 35}, &kZombieWalk, 30, DeathLook::Zombie}},
        {46, {"zombie_walk0000.png", 1.5f, Color3B{35, 35, 35}, &kZombieWalk, 30, DeathLook::Zombie}},
        {80, {"ogre_walk0000.png", 1.2f, Color3B{255, 255, 0}, &kOgreWalk, 30, DeathLook::Ogre}},
    };
    return table;
}

// Throws std::out_of_range for an id without a row, so callers need an id that playsId has
// accepted.
const TDLook& lookOf(int enemyId) { return lookTable().at(enemyId); }

}  // namespace

GameBot* Enemy::createTDEnemy(GameWorld* world, int enemyId) {
    if (world == nullptr || !EnemyTD::playsId(enemyId)) {
        return nullptr;
    }
    // The formations march with the record as read: no mode scaling.
    const EnemyData record = DataCenter::getInstance()->getEnemyDataById(enemyId);
    SpriteBatchNode* batch = world->getSpriteBatchNodeByName(record.batchNodeName, 0);
    if (batch != nullptr) {
        batch->setLocalZOrder(record.zOrder);
    }
    return EnemyTD::create(world, batch, record);
}

bool EnemyTD::playsId(int enemyId) { return lookTable().count(enemyId) != 0; }

EnemyTD* EnemyTD::create(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& record) {
    if (!playsId(record.id)) {
        return nullptr;
    }
    return finishCreate(new EnemyTD(world, batchNode, record));
}

bool EnemyTD::init() {
    if (!Enemy::init()) {
        return false;
    }
    // The march shows no blood bar.
    if (bloodBar != nullptr) {
        // The pointer is cleared along with the removal so that nothing reaches for the detached
        // bar through it.
        removeChild(bloodBar, true);
        bloodBar = nullptr;
    }
    // Never pursued: the hero only places the sounds and takes the blows.
    target = world != nullptr ? world->getHero() : nullptr;
    return true;
}

Enemy::BodyLook EnemyTD::getBodyLook() const {
    const TDLook& look = lookOf(data.id);
    return {look.firstFrame, look.death == DeathLook::Ogre ? kOgreAnchor : kZombieAnchor, look.tint, look.scale, 5};
}

void EnemyTD::initAnimation() {
    const WalkAnimation& walk = *lookOf(data.id).walk;
    walkAniName = walk.name;
    // The clip is cached under the walk's name, not the enemy id, so kinds with the same walk
    // share the key; tint and scale come from getBodyLook instead.
    cachedAnimation(walkAniName, walk.frames, 0, walk.count, walk.secondsPerFrame);
}

void EnemyTD::initStateMachine() {
    playAnimation(kWalkAnimation);
    steering.switchOn(Steering::Behavior::Push);
}

void EnemyTD::Update(float dt) {
    Enemy::Update(dt);
    // The base update may leave the enemy dead, and a dead one must not strike below.
    if (isDead()) {
        return;
    }
    attackCoolDown -= dt;
    // Reach is counted from the edge of the hero's bounding circle: with a radius of 20 and a
    // reach of 15, contact starts at a distance of 35. resetLifeState puts the cooldown at 0, so
    // the first contact hurts at once, and the wait restarts only when a blow is sent.
    if (attackCoolDown <= 0 && target != nullptr &&
        getPosition().distance(target->getPosition()) <= target->getBoundingRadius() + lookOf(data.id).reach) {
        MessageDispatcher::Instance()->DispatchMsg(0, getID(), target->getID(), Msg_Hit, &data.damage);
        attackCoolDown = kAttackCoolDown;
    }
    if (getPosition().x < kPathEnd) {
        // The end of the path: gone without reward, sound or body.
        hp = 0;
    }
}

bool EnemyTD::handleMessage(const Telegram& telegram) {
    const bool damage = telegram.msg == Msg_Hit || telegram.msg == Msg_IceHit;
    if (!damage || isDead()) {
        return false;
    }
    const float x = getPosition().x;
    // Returning true reports the hit as handled though it costs no hp: at x 249 or 1901 it is
    // swallowed, while 250 and 1900 themselves still let it through.
    if (x > kHurtTo || x < kHurtFrom) {
        return true;
    }
    return Enemy::handleMessage(telegram);
}

void EnemyTD::onSurvivedHit(const Telegram&) { playHitSound(); }

void EnemyTD::showDeathAnimation() {
    // The two calls take rotation and scale in opposite order; both are plain numbers, so a mix-up
    // would still compile.
    if (lookOf(data.id).death == DeathLook::Ogre) {
        world->addOgreDeathAnimation(getPosition(), bodySprite->getRotation(), bodySprite->getScale(),
                                     bodySprite->getColor());
    } else {
        world->addZombieDeathAnimation(getPosition(), bodySprite->getScale(), bodySprite->getRotation(),
                                       bodySprite->getColor());
    }
}
