/*
 * Runs the player's combatant. Each Update lets the base act first, then counts the timers down,
 * fades the shield, turns toward the nearest bot and drives the flame and frost jets. Guns come
 * back to this class for ammunition, which lives in the profile's magazines and stock, while
 * telegrams bring damage, death and pickups. Body, ring and shield hang on other parents, so
 * setPosition carries them along. The profile is held by reference, so spent rounds and reloads
 * change it directly.
 */
#include "combat/Hero.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "battle/GameWorld.h"
#include "battle/GameWorldHandler.h"
#include "battle/Prop.h"
#include "combat/AudioPlayer.h"
#include "combat/GameWeapon.h"
#include "combat/GameWeaponSystem.h"
#include "profile/DataCenter.h"
#include "data/GunData.h"
#include "engine/ParticleBatchNode.h"
#include "engine/ParticleSystem.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrameCache.h"
#include "entity/Geometry2D.h"
#include "entity/MessageDispatcher.h"
#include "entity/MessageType.h"
#include "entity/Telegram.h"
#include "profile/HeroData.h"

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kHeroRadius = 20.0f;
constexpr int kHeroType = 0;
constexpr float kSpriteScale = 0.65f;
constexpr float kBodyScale = 0.55f;
constexpr int kBodyZOrder = 20;
constexpr int kRingBackZOrder = 18;
constexpr int kRingZOrder = 19;
constexpr int kShieldZOrder = 21;
constexpr int kJetZOrder = 50;
constexpr int kJetCapacity = 500;
// The jets leave the gun ahead of the body and right of the facing, like the shots.
constexpr float kJetAhead = 25.0f;
constexpr float kJetRight = 6.0f;
constexpr float kHealOfPickup = 100.0f;
constexpr int kHurtByHit = 1;
constexpr int kHurtByAcid = 2;

// Sounds picked at random; the tables keep a hit from building strings.
const std::string kHardHurtSounds[] = {"audio/player_getHurtHard1.mp3", "audio/player_getHurtHard2.mp3"};
const std::string kSoftHurtSounds[] = {"audio/player_getHurtSoft1.mp3", "audio/player_getHurtSoft2.mp3",
                                       "audio/player_getHurtSoft3.mp3"};
const std::string kDeathSounds[] = {"audio/player_death1.mp3", "audio/player_death2.mp3"};
const std::string kAcidSound = "audio/player_hitAcid.mp3";

template <std::size_t Count>
const std::string& pickSound(const std::string (&sounds)[Count]) {
    // lrand48 is never negative, so the remainder is a valid index into the table.
    return sounds[lrand48() % static_cast<long>(Count)];
}

// The payload of a hit has to be a float, which is what projectiles and goo send; without a
// payload the damage is zero.
float damageOf(const Telegram& telegram) {
    return telegram.extraInfo != nullptr ? *static_cast<const float*>(telegram.extraInfo) : 0.0f;
}

// Colour channel of the HP ring: full up to the turning point, then falling to 0.
uint8_t ringChannel(float fraction) { return static_cast<uint8_t>(fraction * 510.0f); }
}  // namespace

Hero* Hero::create(GameWorld* world, SpriteBatchNode* batch, HeroData& heroData) {
    auto* hero = new Hero(world, batch, heroData);
    // A hero that fails to initialise is released here, and the caller gets null.
    if (!hero->init()) {
        hero->release();
        return nullptr;
    }
    return adoptAutoreleased(hero);
}

Hero::Hero(GameWorld* world, SpriteBatchNode* batch, HeroData& heroData)
    : GameBot(world, heroData.getMaxHp(), kHeroRadius, static_cast<float>(heroData.maxSpeed), kPi, Vec2(0, 1)),
      heroData(heroData),
      batch(batch) {
    type = kHeroType;
    // The base gives every combatant its own speed factor; the hero keeps the profile's.
    setMaxSpeed(static_cast<float>(heroData.maxSpeed));
}

Node* Hero::ringParent() const { return batch->getParent(); }

bool Hero::init() {
    // Not the base initialisation: the hero has no blood bar. The ring and the jets go beside the
    // batch, so it must already be in the scene graph.
    if (batch == nullptr || batch->getParent() == nullptr || !Layer::init()) {
        return false;
    }
    heroBody = Sprite::createWithSpriteFrameName("heroBody2.png");
    heroBody->setScale(kBodyScale);
    heroBody->setAnchorPoint(Vec2(0.45f, 0.3f));
    batch->addChild(heroBody, kBodyZOrder);

    hpRingBack = Sprite::createWithSpriteFrameName("GameUI_Player_Hp_Bg.png");
    hpRingBack->setScale(kSpriteScale);
    ringParent()->addChild(hpRingBack, kRingBackZOrder);

    hpRing = ProgressTimer::create(SpriteFrameCache::getInstance()->getSpriteFrameByName("GameUI_Player_Hp02.png"));
    hpRing->setType(ProgressTimer::Type::Radial);
    hpRing->setReverseDirection(true);
    hpRing->setScale(kSpriteScale);
    hpRing->setPercentage(100.0f);
    ringParent()->addChild(hpRing, kRingZOrder);

    // Comes after the ring is built, as it writes to hpRing without a null check. At 100 percent
    // the ring is plain green.
    updateProgress(100.0f);
    initWeapon();
    return true;
}

void Hero::initWeapon() {
    for (const auto& [slot, gunId] : heroData.armedGuns) {
        // Each addWeapon makes its gun current, so the chosen slot is applied after the loop. If
        // that slot has no gun, the last one added stays current.
        weaponSystem.addWeapon(gunId);
    }
    const auto current = heroData.armedGuns.find(heroData.currSlotId);
    if (current != heroData.armedGuns.end()) {
        weaponSystem.setCurrWeapon(current->second);
    }
    // Loads the current gun alone. With no gun at all, giveClip receives null and returns false.
    giveClip(weaponSystem.getCurrWeapon());
}

void Hero::setPosition(const Vec2& position) {
    GameBot::setPosition(position);
    // The followers are null until init has made them, and the shield until the first shield
    // pickup, hence the test for each.
    for (Node* follower : {static_cast<Node*>(heroBody), static_cast<Node*>(hpRingBack),
                           static_cast<Node*>(hpRing), static_cast<Node*>(shieldSprite)}) {
        if (follower != nullptr) {
            follower->setPosition(position);
        }
    }
}

// The body alone turns; the ring and the shield keep their orientation.
void Hero::setRotation(float degrees) {
    GameBot::setRotation(degrees);
    if (heroBody != nullptr) {
        heroBody->setRotation(degrees);
    }
}

// The boost doubles the profile's speed, 200 to 400 for example, without touching the stored
// maximum, so nothing has to be restored when it ends.
float Hero::getSpeed() const { return speedBoostTimer > 0.0f ? getMaxSpeed() * 2.0f : getMaxSpeed(); }

void Hero::Update(float dt) {
    GameBot::Update(dt);
    countDownTimers(dt);
    // Opacity follows the time left: with half of kShieldFadeSeconds to go it is 127.
    if (shieldSprite != nullptr && shieldTimer > 0.0f && shieldTimer <= kShieldFadeSeconds) {
        shieldSprite->setOpacity(static_cast<uint8_t>(shieldTimer * 255.0f / kShieldFadeSeconds));
    }
    aimClosestEnemy(dt);
    if (fireAuto) {
        onAutoShoot();
    }
    heroUsingFire();
}

// The timers run on below zero. Their users ask for more than zero, so a negative value simply
// means expired.
void Hero::countDownTimers(float dt) {
    acidCooldown -= dt;
    unhurtTimer -= dt;
    shieldTimer -= dt;
    speedBoostTimer -= dt;
}

void Hero::aimClosestEnemy(float dt) {
    if (DataCenter::getInstance()->currMode == GameWorld::kModeTD) {
        return;
    }
    aimTimer += dt;
    // The grid is searched once per interval instead of every frame; in between, the last facing
    // stays.
    if (aimTimer < kAimInterval) {
        return;
    }
    aimTimer = 0.0f;
    GameWeapon* weapon = weaponSystem.getCurrWeapon();
    if (weapon == nullptr) {
        return;
    }
    GameBot::Grid* grid = world->getGrid();
    // The gun's range bounds the search, so a bot it cannot reach does not draw the aim.
    grid->CalculateNeighbors(getPosition(), static_cast<float>(weapon->getGunData()->range));
    GameBot* closest = nullptr;
    float closestDistanceSq = 0.0f;
    for (GameBot* bot : grid->getNeighbors()) {
        // The hero would be his own nearest neighbour at distance 0.
        if (bot == this) {
            continue;
        }
        const float distanceSq = Vec2DDistanceSq(bot->getPosition(), getPosition());
        if (closest == nullptr || distanceSq < closestDistanceSq) {
            closest = bot;
            closestDistanceSq = distanceSq;
        }
    }
    // With nobody in range the facing is left as it was.
    if (closest != nullptr) {
        rotateFacingTowardPosition(closest->getPosition());
    }
}

void Hero::onStartAutoShoot() {
    fireAuto = true;
    shooting = true;
}

void Hero::onStopAutoShoot() {
    fireAuto = false;
    shootOff();
    usingFireGun = false;
}

// Runs every frame while fireAuto is set. It fires nothing itself: it raises the flags that
// heroUsingFire reads and reports a trial gun that has run dry.
void Hero::onAutoShoot() {
    shooting = true;
    GameWeapon* weapon = weaponSystem.getCurrWeapon();
    const int gunId = weapon != nullptr ? weapon->getGunId() : 0;
    usingFireGun = gunId == kFireGunId || gunId == kIceGunId;
    // The slot is tested first because operator[] would otherwise add an empty trial entry to
    // armedGuns.
    if (heroData.currSlotId == kTrialSlot && magazineOf(heroData.armedGuns[kTrialSlot]) <= 0) {
        if (GameWorldHandler* handler = world->getHandler()) {
            handler->onTryingGunOver();
        }
    }
}

// --- ammunition ---------------------------------------------------------------------------------

int& Hero::magazineOf(int gunId) { return heroData.inGameClips[gunId]; }

// Takes the round without looking whether there is one; GameWeapon::beginShot has already asked
// remainClips. The false tells the handler of a shot, where giveClip passes true for a refill.
void Hero::takedAShoot(GameWeapon* weapon) {
    magazineOf(weapon->getGunId()) -= 1;
    if (GameWorldHandler* handler = world->getHandler()) {
        handler->onClipsChanged(false);
    }
}

// A gun without a magazine entry gets one holding 0, and so counts as empty.
bool Hero::remainClips(GameWeapon* weapon) { return magazineOf(weapon->getGunId()) >= 1; }

// Asks about rounds to reload from, not about those in the magazine, except in the trial slot.
bool Hero::haveRemainClips(GameWeapon* weapon) {
    if (heroData.currSlotId == kTrialSlot) {
        // Lent rounds only: a trial gun never reloads once they are spent.
        return magazineOf(heroData.armedGuns[kTrialSlot]) >= 1;
    }
    // A look-up, not an insertion: an entry in the stock map would make the gun owned.
    const auto stock = heroData.guns.find(weapon->getGunId());
    return (stock != heroData.guns.end() && stock->second > 0) || heroData.hasUnlimitedAmmo();
}

// Fills the magazine from the stock. With a clip of 30 and 12 rounds loaded, a stock of 50 gives
// 18, while a stock of 10 gives all 10 and leaves 22 loaded. A magazine already full moves nothing
// and still counts as success.
bool Hero::giveClip(GameWeapon* weapon) {
    if (weapon == nullptr) {
        return false;
    }
    const GunData& gun = *weapon->getGunData();
    int& magazine = magazineOf(gun.id);
    // These guns are filled without drawing on the stock, so the profile is not marked as changed.
    if (gun.buyClipNum < 1 || heroData.hasUnlimitedAmmo()) {
        magazine = gun.Clip;
    } else {
        const auto stock = heroData.guns.find(gun.id);
        // Returning false keeps the gun in its reloading state. The test also guarantees the clamp
        // below an upper bound above 0.
        if (stock == heroData.guns.end() || stock->second <= 0) {
            return false;
        }
        // Never negative: a magazine holding more than its size (lent trial rounds) keeps them
        // instead of pouring the surplus into the stock.
        const int moved = std::clamp(gun.Clip - magazine, 0, stock->second);
        magazine += moved;
        stock->second -= moved;
        DataCenter::getInstance()->heroChanged = true;
    }
    if (GameWorldHandler* handler = world->getHandler()) {
        handler->onClipsChanged(true);
    }
    return true;
}

void Hero::onReloadBullet(float seconds) {
    if (GameWorldHandler* handler = world->getHandler()) {
        handler->onReloadBullet(seconds);
    }
}

// --- health -------------------------------------------------------------------------------------

float Hero::hpPercent() const {
    const int maxHp = heroData.getMaxHp();
    // A maximum of 0 would divide by zero, so it reads as an empty ring.
    return maxHp > 0 ? static_cast<float>(hp) * 100.0f / static_cast<float>(maxHp) : 0.0f;
}

void Hero::addHp(float amount) {
    // Capped at the maximum: 90 plus 100 with a maximum of 120 gives 120.
    hp = std::min(static_cast<int>(static_cast<float>(hp) + amount), heroData.getMaxHp());
    if (world->getHandler() != nullptr) {
        DataCenter* profile = DataCenter::getInstance();
        // The statistic is kept as a fraction of 1, while the ring takes a percentage.
        profile->heroBattleStatistics().hpRate = hpPercent() / 100.0f;
        updateProgress(hpPercent());
    }
}

// While this timer runs, handleMessage swallows both hits and acid.
void Hero::setUnhurtPeriodTime() { unhurtTimer = kUnhurtSeconds; }

void Hero::tryTempWeapon(int /*kind*/, int /*rounds*/) {}

bool Hero::isFullHp() { return hp == heroData.getMaxHp(); }

// True means the telegram was dealt with, even when a shield or the unhurt time cancelled its
// damage.
bool Hero::handleMessage(const Telegram& telegram) {
    switch (telegram.msg) {
        case Msg_Hit: {
            if (hp < 1 || unhurtTimer > 0.0f || shieldTimer > 0.0f) {
                return true;
            }
            const float damage = damageOf(telegram);
            // Health is a whole number and the cast cuts the fraction off: 50 less 7.5 leaves 42.
            hp = static_cast<int>(static_cast<float>(hp) - damage);
            AudioPlayer::getInstance()->playFmodSound(
                damage >= kHardHitDamage ? pickSound(kHardHurtSounds) : pickSound(kSoftHurtSounds));
            loseHp(kHurtByHit);
            return true;
        }
        case Msg_AcidHit: {
            // The cooldown belongs to the hero and not to a puddle, so standing in several burns
            // no faster than standing in one.
            if (acidCooldown > 0.0f) {
                return false;
            }
            if (hp < 1 || unhurtTimer > 0.0f || shieldTimer > 0.0f) {
                return true;
            }
            // Set after the protection test, so acid that did no harm does not start the cooldown.
            acidCooldown = kAcidCooldown;
            hp = static_cast<int>(static_cast<float>(hp) - damageOf(telegram));
            AudioPlayer::getInstance()->playFmodSound(kAcidSound);
            loseHp(kHurtByAcid);
            return true;
        }
        case Msg_HeroDead:
            AudioPlayer::getInstance()->playEffect(pickSound(kDeathSounds), false);
            return true;
        case Msg_PickProp: {
            // The payload must be a Prop here, not a float; a null one is accepted and ignored.
            if (const auto* prop = static_cast<const Prop*>(telegram.extraInfo)) {
                useProp(prop->getKind(), prop->getPosition(), prop->getValue());
            }
            return true;
        }
        default:
            return false;
    }
}

// Expects hp to be lowered already. It is raised to 0 before the percentage is taken, so neither
// the handler nor the ring sees a negative value. Later hits stop at the hp test in handleMessage
// and do not announce the death again.
void Hero::loseHp(int hurtKind) {
    if (hp < 1) {
        hp = 0;
        MessageDispatcher::Instance()->DispatchMsg(0.0, getID(), getID(), Msg_HeroDead);
    }
    if (GameWorldHandler* handler = world->getHandler()) {
        handler->onChangePlayerHurt(hpPercent(), hurtKind);
    }
    updateProgress(hpPercent());
}

// Fades from green through yellow to red. At 75 percent red is 127 and green 255, at 50 both are
// 255, and at 25 red is 255 and green 127. The percentage has to stay within 0 to 100, or a
// channel would leave the range of a byte.
void Hero::updateProgress(float percent) {
    hpRing->setPercentage(percent);
    const float fraction = percent / 100.0f;
    const uint8_t red = percent <= 50.0f ? 255 : ringChannel(1.0f - fraction);
    const uint8_t green = percent >= 50.0f ? 255 : ringChannel(fraction);
    hpRing->setColor(Color3B{red, green, 0});
}

// --- pickups ------------------------------------------------------------------------------------

void Hero::useProp(int kind, const Vec2& position, int value) {
    switch (kind) {
        case Prop::Hp:
            addHp(kHealOfPickup);
            break;
        case Prop::Shield:
            // Made at the first pickup and reused for later ones, which is why the opacity lowered
            // by the fade is restored below.
            if (shieldSprite == nullptr) {
                shieldSprite = Sprite::createWithSpriteFrameName("Eff_Shield.png");
                batch->addChild(shieldSprite, kShieldZOrder);
            }
            shieldSprite->setOpacity(255);
            shieldSprite->setVisible(true);
            // setPosition moves the shield only when the hero moves, so a hero standing still
            // needs it placed here.
            shieldSprite->setPosition(getPosition());
            // A second pickup restarts the time instead of adding to it.
            shieldTimer = kPickupSeconds;
            break;
        case Prop::Speed:
            speedBoostTimer = kPickupSeconds;
            break;
        default:
            // Kinds that do not act on the hero himself are left to the world.
            world->useProp(kind, position, value);
            break;
    }
}

// --- flame and frost jets -----------------------------------------------------------------------

void Hero::stopJet(ParticleSystem* jet) {
    // A jet that was never used is still null.
    if (jet != nullptr) {
        jet->stopSystem();
    }
}

// Builds the particle system at first use and keeps it. The Jet refers to the hero's own pointers,
// so what is created here is found again in the next frame.
void Hero::runJet(const Jet& jet) {
    if (jet.system == nullptr) {
        jet.batch = ParticleBatchNode::create(jet.image, kJetCapacity);
        ringParent()->addChild(jet.batch, kJetZOrder);
        jet.system = ParticleSystem::create(jet.definition);
        // Otherwise a stopped system would be removed once its last particle died, and the kept
        // pointer would dangle.
        jet.system->setAutoRemoveOnFinish(false);
        jet.batch->addChild(jet.system);
    }
    // Only a stopped jet is reset; doing so every frame would wipe the particles in flight.
    if (!jet.system->isActive()) {
        jet.system->resetSystem();
    }
    // Node rotation runs clockwise from up and particle angles counterclockwise from the right, so
    // a rotation of 0 gives 90 and a rotation of 90 gives 0.
    jet.system->setAngle(90.0f - heroBody->getRotation());
    const Vec2 facing = getFacing();
    // Facing (0, 1) has (1, 0) on its right, which puts the nozzle 6 to the right and 25 ahead of
    // the hero.
    jet.system->setPosition(getPosition() + facing * kJetAhead + Vec2(facing.y, -facing.x) * kJetRight);
}

void Hero::heroUsingFire() {
    // Both flags have to be down before the jets are shut off this way.
    if (!usingFireGun && !shooting) {
        stopJet(fireJet);
        stopJet(iceJet);
        return;
    }
    GameWeapon* weapon = weaponSystem.getCurrWeapon();
    const int gunId = weapon != nullptr ? weapon->getGunId() : 0;
    if (gunId == kFireGunId) {
        // No flame while the gun reloads; runJet starts it again afterwards.
        if (weapon->isReloading()) {
            stopJet(fireJet);
            return;
        }
        runJet(Jet{fireJet, fireJetBatch, "plists/fireGun.png", "plists/fireGun.plist"});
    } else {
        // Reached with another gun in hand, so changing guns in mid-fire puts the flame out.
        stopJet(fireJet);
    }
    if (gunId == kIceGunId && !weapon->isReloading()) {
        runJet(Jet{iceJet, iceJetBatch, "plists/iceGun.png", "plists/iceGun.plist"});
        return;
    }
    stopJet(iceJet);
}
