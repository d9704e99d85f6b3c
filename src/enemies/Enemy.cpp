/*
 * Turns enemy ids into enemies and runs what the kinds share: the frame step, damage, freezing,
 * animation and reuse. The factory scales a copy of the id's record, and that copy then serves as
 * the enemy's full HP, speeds and damage for all its lives. Each frame moves the body's animation
 * on first, then the freeze, the kind's timers and the states, and the base class last. Hits
 * arrive as messages and end in either onSurvivedHit or onKilled. The body sprite lives in a batch
 * node, not under the enemy, so position, visibility, rotation and removal are passed on to it by
 * hand.
 */
#include "enemies/Enemy.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <unordered_map>
#include <vector>

#include "battle/GameWorld.h"
#include "combat/AudioPlayer.h"
#include "combat/Hero.h"
#include "profile/DataCenter.h"
#include "enemies/FastZombie.h"
#include "enemies/GolemBoss.h"
#include "enemies/GooZombie.h"
#include "enemies/Ogre.h"
#include "enemies/OgreX.h"
#include "enemies/Troll.h"
#include "enemies/Vampire.h"
#include "enemies/WerewolfBoss.h"
#include "enemies/Worm.h"
#include "enemies/WormEgg.h"
#include "enemies/WyvernBoss.h"
#include "enemies/Zombie.h"
#include "enemies/ZombieBoss.h"
#include "enemies/ZombieSpawn.h"
#include "engine/ActionManager.h"
#include "engine/Animation.h"
#include "engine/AnimationCache.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "entity/MessageDispatcher.h"
#include "entity/MessageType.h"
#include "entity/Telegram.h"

namespace {

using Maker = GameBot* (*)(GameWorld*, SpriteBatchNode*, const EnemyData&);

template <class Kind>
GameBot* make(GameWorld* world, SpriteBatchNode* batch, const EnemyData& record) {
    return Kind::create(world, batch, record);
}

template <ZombieSpawn::Type type>
GameBot* makeSpawner(GameWorld* world, SpriteBatchNode* batch, const EnemyData& record) {
    return ZombieSpawn::create(world, batch, record, type);
}

// The variant is a template argument, so each instance keeps the plain Maker signature and fits in
// the table as a function pointer.
template <class Kind, auto variant>
GameBot* makeVariant(GameWorld* world, SpriteBatchNode* batch, const EnemyData& record) {
    return Kind::create(world, batch, record, variant);
}

// Enemy id -> kind. Ids missing here create nothing.
const std::map<int, Maker>& kindTable() {
    static const std::map<int, Maker> table = {
        {1, make<Zombie>},
        {2, make<Zombie>},
        {3, make<GooZombie>},
        {4, make<FastZombie>},
        {5, makeVariant<Worm, Worm::Type::One>},
        {6, makeVariant<Worm, Worm::Type::Two>},
        {7, make<Vampire>},
        {8, make<Ogre>},
        {9, make<Zombie>},
        {10, make<Zombie>},
        {11, make<Zombie>},
        {20, makeSpawner<ZombieSpawn::Type::Grey>},
        {25, makeSpawner<ZombieSpawn::Type::Green>},
        {30, makeSpawner<ZombieSpawn::Type::Orange>},
        {35, makeVariant<WormEgg, WormEgg::Type::One>},
        {40, makeVariant<WormEgg, WormEgg::Type::Two>},
        {45, make<ZombieBoss>},
        {46, make<ZombieBoss>},
        {50, make<OgreX>},
        {51, make<OgreX>},
        {55, make<Troll>},
        {56, make<Troll>},
        {60, make<WerewolfBoss>},
        {61, make<WerewolfBoss>},
        {65, make<GolemBoss>},
        {66, make<GolemBoss>},
        {70, make<WyvernBoss>},
        {71, make<WyvernBoss>},
    };
    return table;
}

// Spawn sounds: pattern and how many numbered variants it has (0: the path as it stands).
struct SpawnSound {
    const char* pattern;
    // With 4, the %d of the pattern becomes 1, 2, 3 or 4.
    int count;
};

const std::map<int, SpawnSound>& spawnSoundTable() {
    static const SpawnSound zombie{"audio/spawn_zombie%d.mp3", 4};
    static const SpawnSound bileLord{"audio/spawn_bossBileLord.mp3", 0};
    static const SpawnSound burningDead{"audio/spawn_bossBurningDead.mp3", 0};
    static const std::map<int, SpawnSound> table = {
        {1, zombie},      {2, zombie},      {9, zombie},
        {10, zombie},     {11, zombie},     {4, {"audio/spawn_runner%d.mp3", 2}},
        {7, {"audio/spawn_vampire.mp3", 0}}, {50, bileLord}, {51, bileLord},
        {65, burningDead}, {70, burningDead},
    };
    return table;
}

// Spawners and eggs hold the id of what they breed in the damage field: scaling must leave it alone.
bool damageIsAnEnemyId(int enemyId) {
    return enemyId == 20 || enemyId == 25 || enemyId == 30 || enemyId == 35 || enemyId == 40;
}

// The numbered variants of a sound pattern, formatted once (a battle plays them constantly).
const std::string& soundVariant(const char* pattern, int count) {
    // The key is the pointer, not the text, so a pattern must be a string that stays in place
    // unchanged, such as a literal. The first call for a pattern fixes its variants; a different
    // count later has no effect.
    static std::unordered_map<const char*, std::vector<std::string>> variants;
    std::vector<std::string>& names = variants[pattern];
    if (names.empty()) {
        if (count <= 0) {
            names.emplace_back(pattern);
        }
        for (int i = 1; i <= count; ++i) {
            char path[256];
            std::snprintf(path, sizeof path, pattern, i);
            names.emplace_back(path);
        }
    }
    // A list of one name skips the random draw. With 4 names the remainder gives 0 to 3, that is,
    // variants 1 to 4.
    const size_t index = names.size() > 1 ? static_cast<size_t>(lrand48()) % names.size() : 0;
    return names[index];
}

// The cached animation of the name, retained for its holder (none for an empty name).
Animation* retainedAnimation(const std::string& name) {
    Animation* animation = name.empty() ? nullptr : AnimationCache::getInstance()->getAnimation(name);
    if (animation != nullptr) {
        animation->retain();
    }
    return animation;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// The factory

GameBot* Enemy::create(GameWorld* world, int enemyId, const Vec2& /*toHero*/) {
    const auto kind = kindTable().find(enemyId);
    if (kind == kindTable().end() || world == nullptr) {
        return nullptr;
    }
    // A local copy, so the scaling below does not add up in the stored record from one spawn to
    // the next.
    EnemyData record = DataCenter::getInstance()->getEnemyDataById(enemyId);
    changeEnemyDataByMode(record);
    SpriteBatchNode* batch = world->getSpriteBatchNodeByName(record.batchNodeName, 0);
    // Without a batch node the enemy is still made, but init then adds its body to no parent.
    if (batch != nullptr) {
        batch->setLocalZOrder(record.zOrder);
    }
    return kind->second(world, batch, record);
}

// Must run once per fresh record, as the factors multiply what is there. In expert mode, season 2
// gives HP x 7, speed x 1.6 and damage x 1.4. In campaign mode only HP grows, from season 2 on: x
// 1.5, then x 2 in season 3. Other modes leave the record alone.
void Enemy::changeEnemyDataByMode(EnemyData& record) {
    const DataCenter* profile = DataCenter::getInstance();
    const float season = static_cast<float>(profile->currSeason);
    if (profile->currMode == GameWorld::kModeExpert) {
        record.hp *= 1 + 3 * season;
        record.speed *= 1 + 0.3f * season;
        if (!damageIsAnEnemyId(record.id)) {
            record.damage *= 1 + 0.2f * season;
        }
    } else if (profile->currMode == GameWorld::kModeCampaign && profile->currSeason > 1) {
        record.hp *= 0.5f + 0.5f * season;
    }
}

void Enemy::playSpawnEffect(int enemyId, const Vec2& fromHero) {
    const auto sound = spawnSoundTable().find(enemyId);
    if (sound != spawnSoundTable().end()) {
        playSound(soundVariant(sound->second.pattern, sound->second.count), fromHero);
    }
}

void Enemy::playSound(const std::string& path, const Vec2& offset) {
    AudioPlayer::getInstance()->playFmodSound(path, Vec3(offset));
}

// ---------------------------------------------------------------------------------------------------
// The frame

Enemy::Enemy(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& data)
    : GameBot(world, static_cast<int>(data.hp), data.radius, data.speed, data.turnRate, Vec2(0, 1)),
      batchNode(batchNode),
      data(data) {}

// Gives back the references init took. The null checks matter because finishCreate also destroys
// an enemy whose init stopped half-way.
Enemy::~Enemy() {
    if (walkAnimation != nullptr) {
        walkAnimation->release();
    }
    if (attackAnimation != nullptr) {
        attackAnimation->release();
    }
    if (bodySprite != nullptr) {
        bodySprite->release();
    }
}

bool Enemy::init() {
    if (!GameBot::init()) {
        return false;
    }
    const BodyLook look = getBodyLook();
    Sprite* body = Sprite::createWithSpriteFrameName(look.firstFrame);
    if (body == nullptr) {
        return false;
    }
    if (look.anchor) {
        body->setAnchorPoint(*look.anchor);
    }
    if (look.tint) {
        body->setColor(*look.tint);
    }
    body->setScale(look.scale);
    if (batchNode != nullptr) {
        batchNode->addChild(body, look.zInBatch);
    }
    // Kept alive by the enemy too: the batch may let it go before the enemy is destroyed.
    body->retain();
    bodySprite = body;
    // Read after the tint is applied, so thawing and the end of a flash return to the tinted
    // colour, not to the bare frame.
    originColor = body->getColor();
    // Has to come before the two lookups below, which use the animation names it sets.
    initAnimation();
    // Held by the enemy: the cache may be emptied while a body still plays them.
    walkAnimation = retainedAnimation(walkAniName);
    attackAnimation = retainedAnimation(attackAniName);
    bornMaxSpeed = getMaxSpeed();
    bornMaxTurnRate = getMaxTurnRate();
    // Runs last because it enters the first state, which may already play an animation or change
    // the speed that was just recorded.
    initStateMachine();
    return true;
}

Sprite* Enemy::getBody() const { return static_cast<Sprite*>(bodySprite); }

// A dead enemy does nothing here: its animation, freeze and states all stand still. The freeze is
// counted down before the states run, so they see a thaw in the same frame.
void Enemy::Update(float dt) {
    if (isDead()) {
        return;
    }
    advanceBody(dt);
    countDownFreeze(dt);
    updateTimers(dt);
    updateStateMachine(dt);
    GameBot::Update(dt);
}

bool Enemy::countDownFreeze(float dt) {
    // Goes on falling below zero while the enemy is not frozen. That does no harm, since setFrozen
    // assigns a new time instead of adding to it.
    frozenTime -= dt;
    if (frozenTime > 0) {
        return true;
    }
    if (frozen) {
        // Cleared before frozenDone, because setColorToOrigin chooses the colour by this flag and
        // would otherwise pick the frozen tint again.
        frozen = false;
        frozenDone();
    }
    return false;
}

int Enemy::getEnemyId() { return data.id; }

void Enemy::resetEnemy() {
    hp = static_cast<int>(data.hp);
    frozen = false;
    frozenTime = 0;
}

// Leaves HP and the freeze alone; resetEnemy restores those. The state machine is started last, so
// that its first state enters with the speeds, timers and counters already reset.
void Enemy::beginNewLife() {
    // A kill leaves whatever was running where it was: a leap's move, a swing's callbacks.
    stopAllActions();
    stopBodyActions();
    curAnimation = 0;
    attackAniDone = false;
    hurtTime = 0;
    setVelocity(Vec2());
    setMaxSpeed(bornMaxSpeed);
    setMaxTurnRate(bornMaxTurnRate);
    resetLifeState();
    initStateMachine();
}

float Enemy::getHpRate() {
    // 50 HP left of 200 gives 0.25. A record without HP gives 0 instead of dividing by zero.
    hpRate = data.hp > 0 ? static_cast<float>(hp) / data.hp : 0.0f;
    return hpRate;
}

float Enemy::getSpeed() const { return frozen ? getMaxSpeed() / 2 : getMaxSpeed(); }

// Damage messages to an enemy already dead go to the states like any other message, so one kill is
// not reported twice. For a hit, extraInfo must point to a float; null counts as no damage.
bool Enemy::handleMessage(const Telegram& telegram) {
    const bool damage = telegram.msg == Msg_Hit || telegram.msg == Msg_IceHit;
    if (!damage || isDead()) {
        return handleStateMessage(telegram);
    }
    const bool byIce = telegram.msg == Msg_IceHit;
    if (byIce && getFreezeSeconds() > 0) {
        setFrozen();
    }
    const float amount = telegram.extraInfo != nullptr ? *static_cast<const float*>(telegram.extraInfo) : 0.0f;
    // The cast cuts off the fraction, so 10 HP less 2.5 leaves 7, and a remainder below 1 is a
    // kill.
    hp = static_cast<int>(static_cast<float>(hp) - amount);
    showHurtEffect();
    if (hp > 0) {
        onSurvivedHit(telegram);
    } else {
        hp = 0;
        onKilled(telegram, byIce);
    }
    if (world != nullptr) {
        // Also cut to a whole number: 1 HP of 300 shows 0 percent although the enemy lives.
        const int percent = data.hp > 0 ? static_cast<int>(static_cast<float>(hp) * 100 / data.hp) : 0;
        world->updateHitEnemyShow(data.getName(), percent);
    }
    return true;
}

void Enemy::onSurvivedHit(const Telegram& /*telegram*/) {
    playHitSound();
    if (flinches()) {
        changeToGetHurt();
    }
    applySpeedRule();
}

// The reward and statistics values come from the scaled record, so data.hp here is the full HP,
// not what was left. An ice kill gets the world's frozen effect, turned and scaled like the body,
// in place of the kind's own death look.
void Enemy::onKilled(const Telegram& telegram, bool byIce) {
    if (reportsDeath() && world != nullptr) {
        world->enemyDeath(getPosition(), telegram.sender, data.fallGold, data.fallRate, data.exp, data.hp, data.id);
    }
    playDeathSound();
    if (world == nullptr) {
        return;
    }
    if (byIce) {
        world->addFrozenDeathEffect(data.id, getPosition(), bodySprite->getRotation(), bodySprite->getScale());
    } else {
        showDeathAnimation();
    }
}

// Goes in a straight line from data.speed at full HP to data.maxSpeed at none. With speed 40,
// maxSpeed 100 and 50 of 200 HP left, lost is 0.75 and the new limit 85. It sets the limit
// outright, replacing one a state may have set.
void Enemy::applySpeedRule() {
    if (data.hp <= 0) {
        return;
    }
    const float lost = (data.hp - static_cast<float>(hp)) / data.hp;
    setMaxSpeed(data.speed + (data.maxSpeed - data.speed) * lost);
}

void Enemy::playHitSound() { playEnemySound("audio/zombie_hit%d.mp3", 4); }

void Enemy::playDeathSound() { playEnemySound("audio/zombie_die%d.mp3", 3); }

Vec2 Enemy::soundOffset() const {
    // Kinds that never chase (spawners, eggs, fresh hatchlings) are heard from where the hero stands.
    const GameBot* listener = target != nullptr ? target : (world != nullptr ? world->getHero() : nullptr);
    return listener != nullptr ? getPosition() - listener->getPosition() : Vec2();
}

void Enemy::playEnemySound(const char* pattern, int count) const {
    playSound(soundVariant(pattern, count), soundOffset());
}

void Enemy::setFrozen() {
    // A further ice hit starts the full time again; freezes do not add up.
    frozenTime = getFreezeSeconds();
    frozen = true;
    bodySprite->setColor(kFrozenTint);
}

void Enemy::frozenDone() { setColorToOrigin(); }

void Enemy::setColorToOrigin() {
    if (bodySprite != nullptr) {
        bodySprite->setColor(frozen ? kFrozenTint : originColor);
    }
}

// Counts the target's radius but not the enemy's own: a target of radius 20 with the default reach
// of 32 is close up to and including 52. A true result also means target is not null, which
// checkAttackTarget relies on.
bool Enemy::closeToTarget() const {
    if (target == nullptr) {
        return false;
    }
    return getPosition().distance(target->getPosition()) <= target->getBoundingRadius() + getReach();
}

// The hero is fetched anew on each call, and the steering and the reach check get the same target.
void Enemy::startPursuit() {
    target = world != nullptr ? world->getHero() : nullptr;
    steering.setTarget(target);
    steering.switchOn(Steering::Behavior::Pursuit);
}

// The target is kept, so a swing begun after the chase can still test its reach and place its
// sounds.
void Enemy::stopPursuit() {
    steering.switchOff(Steering::Behavior::Pursuit);
    setVelocity(Vec2());
}

void Enemy::advanceBody(float dt) {
    // The result is a set of bits, so one long frame can pass both marks and both are handled.
    const unsigned passed = bodyTrack.advance(dt);
    // The order the swing's two tracks had: the end's flag, then the half-way check.
    if ((passed & FrameTrack::kEnd) != 0) {
        attackAniDone = true;
    }
    if ((passed & FrameTrack::kHalfWay) != 0) {
        checkAttackTarget();
    }
}

// The track, the red flash and the engine's actions are three separate clocks on one body. Each
// must be held here and let go in resumeBodyActions, or one would run on through the flinch.
void Enemy::pauseBodyActions() {
    bodyTrack.pause();
    hurtFlash.hold(true);
    Director::getInstance()->getActionManager()->pauseTarget(bodySprite);
}

void Enemy::resumeBodyActions() {
    bodyTrack.resume();
    hurtFlash.hold(false);
    Director::getInstance()->getActionManager()->resumeTarget(bodySprite);
}

void Enemy::stopBodyActions() {
    bodyTrack.stop();
    bodySprite->stopAllActions();
    // A paused body (a flinch) would keep the next animation paused too.
    Director::getInstance()->getActionManager()->resumeTarget(bodySprite);
    hurtFlash.hold(false);
    if (hurtFlash.isRunning()) {
        // The red flash was cut short: give the body the colour it should have now.
        hurtFlash.stop();
        // Comes after the stop, and gives the frozen tint if the freeze is still running.
        setColorToOrigin();
    }
}

// Kinds other than walk and attack only stop the body and are noted in curAnimation; a kind with
// more animations has to start those in its own override.
void Enemy::playAnimation(int kind) {
    stopBodyActions();
    curAnimation = kind;
    if (kind == kWalkAnimation && walkAnimation != nullptr) {
        bodyTrack.play(getBody(), walkAnimation, true);
    } else if (kind == kAttackAnimation && !attackAniName.empty()) {
        // A swing without its animation still ends and checks, at once.
        attackAniDone = false;
        bodyTrack.play(getBody(), attackAnimation, false);
    }
}

// The swipe is heard even when it misses. Reach is tested at this moment, so a target that has
// moved away since the swing began takes no damage. The message carries the address of the damage
// in the enemy's own record, not a copy.
void Enemy::checkAttackTarget() {
    playEnemySound("audio/attack_zombie_swipe%d.mp3", 3);
    if (closeToTarget()) {
        MessageDispatcher::Instance()->DispatchMsg(0, getID(), target->getID(), Msg_Hit, &data.damage);
    }
}

// The name alone decides: once it is cached, the pattern, range and timing of later calls are
// ignored, so different frames need a different name.
Animation* Enemy::cachedAnimation(const std::string& name, const std::string& pattern, int first, int count,
                                  float secondsPerFrame) {
    AnimationCache* cache = AnimationCache::getInstance();
    Animation* animation = cache->getAnimation(name);
    if (animation == nullptr) {
        animation = Animation::createWithFramePattern(pattern, first, count, secondsPerFrame);
        cache->addAnimation(animation, name);
    }
    return animation;
}

void Enemy::setPosition(const Vec2& position) {
    GameBot::setPosition(position);
    if (bodySprite != nullptr) {
        bodySprite->setPosition(position);
    }
}

void Enemy::setVisible(bool visible) {
    GameBot::setVisible(visible);
    if (bodySprite != nullptr) {
        bodySprite->setVisible(visible);
    }
}

void Enemy::setRotation(float degrees) {
    GameBot::setRotation(degrees);
    if (bodySprite != nullptr) {
        bodySprite->setRotation(degrees);
    }
}

// The body goes first, because leaving the parent may drop the last reference to the enemy, after
// which its members must not be touched. The body itself outlives the removal through the
// reference taken in init, so it is still there for another life.
void Enemy::removeFromParentAndCleanup(bool cleanup) {
    if (bodySprite != nullptr) {
        bodySprite->removeFromParentAndCleanup(cleanup);
    }
    GameBot::removeFromParentAndCleanup(cleanup);
}
