// Deaths, gold and power-up drops, pickups, floating gold, floor prints and small battle effects.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "battle/EffectSprite.h"
#include "battle/FloatGold.h"
#include "battle/GameWorld.h"
#include "battle/GameWorldHandler.h"
#include "battle/Prop.h"
#include "combat/AudioPlayer.h"
#include "combat/GameProjectile.h"
#include "profile/DataCenter.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/AnimationCache.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/FadeTo.h"
#include "engine/InstantActions.h"
#include "engine/LayerColor.h"
#include "engine/ParticleBatchNode.h"
#include "engine/ParticleSystem.h"
#include "engine/RepeatForever.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "entity/Geometry2D.h"
#include "entity/RandomNumbers.h"

namespace {

constexpr int kFloatGoldLabels = 50;
constexpr int kZProp = 4;
constexpr int kZAppear = 3;
constexpr float kGoldPropScale = 0.8f;
// Half the side of the square the coins land in is min(count + 30, 60) / 2: one coin gives 31 / 2
// = 15, so up to 15 units each way, and 30 coins or more give 30.
constexpr int kGoldSpreadBase = 30;
constexpr int kGoldSpreadMax = 60;
constexpr float kFullscreenPullSeconds = 1.0f;

// The bag gets one of each of these every fallItemNum deaths.
constexpr std::array<int, 7> kBagKinds = {0, 1, 2, 3, 4, 5, 6};
// A bag that outgrows this many refills is not refilled again until it shrinks: drops are rare
// next to deaths, and an endless battle would otherwise grow it for ever.
constexpr size_t kBagLimit = kBagKinds.size() * 10;
// TD: every fifth death may drop any power-up.
constexpr int kTDDropEvery = 5;
constexpr double kTDDropChance = 0.05;
// Kinds 0 to 7, one more than the bag holds.
constexpr int kTDDropKinds = 8;

// Power-ups: the ring of shots and the spinning barrage.
constexpr int kAroundShots = 20;
// 20 shots at 18 degrees apart close the full 360; change the two numbers together.
constexpr float kAroundStepDegrees = 18;
constexpr int kAroundBulletType = 9;
constexpr float kAroundDamage = 2000;
constexpr float kAroundSpeed = 1500;
constexpr int kVrilleTag = 20000;
constexpr float kVrilleInterval = 1.0f / 30;
constexpr float kTDTimeBonus = 10;

// Sounds and settings of kills and pickups.
const std::string kCashDropSound = "audio/player_pickupCash.mp3";
const std::string kItemDropSound = "audio/drop_item.mp3";
const std::string kCoinPickupSound = "audio/player_get_coin.mp3";
const std::string kFallGoldMinValueKey = "fallGoldMinValue";
const std::string kFallGoldMaxNumKey = "fallGoldMaxNum";
const std::string kFallItemIntervalKey = "fallItemInterval";

// Floor prints.
constexpr size_t kVisiblePrints = 100;
// One length for every print: retireFinishedEffects looks at the front of the ring only, which
// works as long as fades end in the order they began.
constexpr float kPrintFadeOutSeconds = 5;
// Tags are also the keys of printPools. Blood has 1, the bodies 2 to 7, the worms 8 and 9, and
// statues start at 1000. Two looks with the same tag would hand each other sprites that hang under
// the wrong sheet.
constexpr int kBloodTag = 1;
constexpr int kBloodFrames = 6;
constexpr Color3B kBloodTint{66, 66, 66};
constexpr float kBloodThrowSeconds = 0.1f;
constexpr float kBodyRadiusBlood = 30;
constexpr int kBodyBloodSplashes = 3;
// Out of 255: bodies and statues dim to under half and stay like that until newer prints push them
// out.
constexpr uint8_t kBodyRestOpacity = 120;
// The enemy id is added to this, so id 5 gets tag 1005 and stays clear of the small tags above.
constexpr int kFrozenTagBase = 1000;

// The bodies that fall and stay on the floor. Names looked up on every death are strings already: a
// kill builds no temporary strings.
struct BodyLook {
    const char* sheet;
    const char* pattern;
    std::string animationName;
    int frames;
    float secondsPerFrame;
    int tag;
    // The anchor and scale with "new" in their names are set once, when the sprite is made, and
    // not again when it comes back from the pool.
    std::optional<Vec2> newAnchor;
    float newScale;
};

// These values index kBodyLooks, so both lists must keep the same order.
enum LookIndex { kZombieLook, kOgreLook, kTrollLook, kWyvernLook, kWerewolfLook, kVampireLook };

const std::array<BodyLook, 6> kBodyLooks = {{
    {"zombie_death", "zombie_death%04d.png", "Zombie_Death_Ani", 46, 1.0f / 60, 2, Vec2(0.5f, 0.75f), 1.0f},
    {"ogre_death", "ogre_death%04d.png", "Ogre_Death_Ani", 66, 1.0f / 60, 3, std::nullopt, 1.0f},
    {"troll_death", "troll_death%04d.png", "Troll_Death_Ani", 51, 0.02f, 4, std::nullopt, 1.6f},
    {"wyvern_death", "wyvern_death%04d.png", "Wyvern_Death_Ani", 43, 1.0f / 42, 5, std::nullopt, 1.6f},
    {"werewolf_death", "werewolf_death%04d.png", "Werewolf_Death_Ani", 56, 0.02f, 6, std::nullopt, 1.6f},
    {"vampire_death", "vampire_death%04d.png", "Vampire_Death_Ani", 56, 1.0f / 60, 7, std::nullopt, 1.6f},
}};
// The first frame of each look (frame 0 of its pattern), formatted once.
const std::string& firstFrameOf(size_t lookIndex) {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The index is not checked and must be below kBodyLooks.size().
    static const std::array<std::string, kBodyLooks.size()> names = [] {
        std::array<std::string, kBodyLooks.size()> formatted;
        for (size_t i = 0; i < kBodyLooks.size(); ++i) {
            char name[64];
            std::snprintf(name, sizeof name, kBodyLooks[i].pattern, 0);
            formatted[i] = name;
        }
        return formatted;
    }();
    return names[lookIndex];
}
constexpr float kBodyRestDelay = 2;
constexpr float kBodyFadeSeconds = 2;

// Worm bodies lie still.
struct WormLook {
    const char* sheet;
    const char* frame;
    int tag;
};
constexpr WormLook kWorm1Look{"worm1", "worm1(1).png", 8};
constexpr WormLook kWorm2Look{"worm2", "worm2(1).png", 9};
constexpr float kWormRestDelay = 0.5f;
constexpr float kWormFadeSeconds = 1.2f;

// Frozen statues by enemy id.
const std::map<int, std::string>& statueFrames() {
    static const char* const zombie = "zombie_walk_ice.png";
    static const char* const ogre = "ogre_walk_ice.png";
    static const char* const spawner = "zombie_spawn_ice.png";
    // Ids that are not listed leave no statue. Ids that share a picture still get a pool each,
    // because the tag is made from the id.
    static const std::map<int, std::string> table = {
        {1, zombie},  {2, zombie},  {3, zombie},  {4, zombie},  {9, zombie},
        {10, zombie}, {11, zombie}, {45, zombie}, {46, zombie}, {5, "worm_ice.png"},
        {6, "worm2_ice.png"},       {7, "vampire_run_ice.png"}, {8, ogre},
        {50, ogre},   {51, ogre},   {80, ogre},   {20, spawner}, {25, spawner},
        {30, spawner}, {35, "worm1egg_ice.png"}, {40, "worm2egg_ice.png"},
        {55, "troll_walk_ice.png"}, {56, "troll_walk_ice.png"},
        {60, "werewolf_jumpAttack_ice.png"},     {61, "werewolf_jumpAttack_ice.png"},
        {65, "golem_walk_ice.png"}, {66, "golem_walk_ice.png"},
        {70, "wyvern_walk_ice.png"}, {71, "wyvern_walk_ice.png"},
    };
    return table;
}
constexpr float kStatueStandSeconds = 3;
constexpr float kStatueRestDelay = 2;
constexpr float kStatueFadeSeconds = 2;

// Small effects.
constexpr float kHitBloodRadius = 10;
constexpr float kCritRiseSeconds = 0.35f;
constexpr float kCritRise = 15;
constexpr size_t kAppearEffects = 32;

// The name alone decides what comes back: once it is cached, the pattern, count and timing of
// later calls are ignored. Two different animations therefore need two different names.
Animation* cachedAnimation(const std::string& name, const char* pattern, int first, int count, float secondsPerFrame) {
    AnimationCache* cache = AnimationCache::getInstance();
    Animation* animation = cache->getAnimation(name);
    if (animation == nullptr) {
        animation = Animation::createWithFramePattern(pattern, first, count, secondsPerFrame);
        cache->addAnimation(animation, name);
    }
    return animation;
}

Animation* iceDeathAnimation() { return cachedAnimation("Ice_Death_Ani", "Eff_Ice%02d.png", 1, 8, 0.1f); }
Animation* hitAnimation() { return cachedAnimation("HitAnimation", "jizhongxiaoguo%d.png", 1, 4, 1.0f / 30); }
Animation* jumpTargetAnimation() {
    return cachedAnimation("Werewolf_JumpTarget_Ani", "stun%03d.png", 1, 16, 1.0f / 32);
}

// fallGold in pieces: count pieces of one value plus a remainder piece (0: none).
struct GoldPieces {
    int count;
    int value;
    int remainder;
};

// Both limits must be at least 1, and count * value + remainder is always fallGold. With minValue
// 10 and maxNum 20, 57 gold gives 5 pieces of 10 and one of 7. 250 gold is over 10 * 20, so the
// pieces grow instead: 20 of 12 and one of 10. An amount below minValue gives no full piece, only
// the remainder.
GoldPieces splitGold(int fallGold, int minValue, int maxNum) {
    if (fallGold > minValue * maxNum) {
        return {maxNum, fallGold / maxNum, fallGold % maxNum};
    }
    return {fallGold / minValue, minValue, fallGold % minValue};
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Deaths and drops

void GameWorld::enemyDeath(const Vec2& position, int killerId, int fallGold, float fallRate, float exp, float hp,
                           int enemyId) {
    DataCenter* profile = DataCenter::getInstance();
    if (fallRate >= RandFloat()) {
        // Bad settings fall back to one coin per gold rather than dividing by zero.
        const int minValue = std::max(profile->getConfigInt(kFallGoldMinValueKey), 1);
        const int maxNum = std::max(profile->getConfigInt(kFallGoldMaxNumKey), 1);
        const GoldPieces pieces = splitGold(fallGold, minValue, maxNum);
        const int half = std::min(pieces.count + kGoldSpreadBase, kGoldSpreadMax) / 2;
        const float spread = static_cast<float>(2 * half);
        // Draws new offsets on each call, so the pieces of one death land apart from each other.
        const auto scatter = [&] {
            const float dx = static_cast<float>(-half) + static_cast<float>(RandFloat()) * spread;
            const float dy = static_cast<float>(-half) + static_cast<float>(RandFloat()) * spread;
            return position + Vec2(dx, dy);
        };
        for (int i = 0; i < pieces.count; ++i) {
            addProp(Prop::Gold, pieces.value, kGoldPropScale, scatter());
        }
        // Dropped as an extra piece so that no gold is lost; a death can thus leave maxNum + 1
        // coins.
        if (pieces.remainder != 0) {
            addProp(Prop::Gold, pieces.remainder, kGoldPropScale, scatter());
        }
        // Once per death, however many coins fell.
        AudioPlayer::getInstance()->playEffect(kCashDropSound);
    }

    BattleStatistics& killer = profile->battleStatistics[killerId];
    killer.kills += 1;
    killer.exp += exp;
    killer.score += hp;

    // Exactly one of the two overloads runs per death. Each raises killCounter itself, so calling
    // one just to peek would shift the drop rhythm.
    const int kind = gameMode == kModeTD ? getFallProp() : getFallProp(enemyId);
    if (kind != -1) {
        AudioPlayer::getInstance()->playEffect(kItemDropSound);
        addProp(kind, 1, 1.0f, position);
    }

    // Read before killedEnemies goes up, so this death is still among those left. With 10 enemies
    // the first death adds 100 / 10, the second 90 / 9, and the last one, with left at 1, adds all
    // that remains. Counting the death first would fill the bar one enemy early.
    const int left = totalEnemies - killedEnemies;
    if (left > 0 && progress < 100) {
        progress += (100 - progress) / static_cast<float>(left);
    } else {
        // Also reached when more enemies die than totalEnemies announced, which keeps the division
        // away from zero and negative counts.
        progress = 100;
    }
    if (handler != nullptr) {
        handler->onProgressChanged(progress);
    }
    ++killedEnemies;
}

// The kind is cast without a check, so callers must pass a value that Prop::Type knows.
void GameWorld::addProp(int kind, int value, float scale, const Vec2& position) {
    const auto type = static_cast<Prop::Type>(kind);
    Prop* prop = nullptr;
    if (!propPool.empty()) {
        // A pooled prop never left rootNode, so only a newly created one is added as a child.
        prop = propPool.back();
        propPool.pop_back();
        prop->reset(type, value, scale);
    } else {
        prop = Prop::create(this, type, value, scale);
        rootNode->addChild(prop, kZProp);
    }
    prop->setPosition(position);
    if (type == Prop::Gold && DataCenter::getInstance()->isFullscreenAvaliable()) {
        prop->WaitSeconds(kFullscreenPullSeconds);
    }
    props.push_back(prop);
}

int GameWorld::getFallProp(int enemyId) {
    const int every = level.fallItemNum;
    // Tested before the counter is raised: with fallItemNum 10 the bag is refilled at counts 0, 10
    // and 20. A fallItemNum of 0 turns refills off and must not reach the modulo. The limit is 70,
    // so a bag of 63 still takes seven more and one of 64 does not.
    if (every > 0 && killCounter % every == 0 && propBag.size() + kBagKinds.size() <= kBagLimit) {
        propBag.insert(propBag.end(), kBagKinds.begin(), kBagKinds.end());
    }
    ++killCounter;
    // This stands after the refill and the count on purpose of order: deaths during the pause
    // between drops still move the bag forward.
    if (fallItemTimer > 0) {
        return -1;
    }
    // The empty test comes first because the index below is taken modulo the bag size.
    if (!propBag.empty() && RandFloat() < DataCenter::getInstance()->getEnemyDataById(enemyId).fallItem) {
        const size_t index = static_cast<size_t>(lrand48()) % propBag.size();
        const int kind = propBag[index];
        // The kind leaves the bag when it drops, so each refill pays out every kind at most once,
        // and kinds left over from earlier refills become more likely.
        propBag.erase(propBag.begin() + static_cast<std::ptrdiff_t>(index));
        // Only a real drop starts the pause; a failed roll leaves the next death free to try.
        fallItemTimer = DataCenter::getInstance()->getConfigFloat(kFallItemIntervalKey);
        return kind;
    }
    return -1;
}

int GameWorld::getFallProp() {
    // Raised before the test, unlike in the other overload, so the roll comes at counts 5, 10, 15.
    // Neither the bag, the enemy's own chance nor the pause plays a part here.
    ++killCounter;
    if (killCounter % kTDDropEvery == 0 && RandFloat() < kTDDropChance) {
        return static_cast<int>(lrand48() % kTDDropKinds);
    }
    return -1;
}

// The frame's pickup step: finished pickups leave the field (hidden, kept for the next drop).
void GameWorld::updateProps(float dt) {
    // The index stays put after an erase, because the next prop has moved into the same slot;
    // advancing would skip its update for this frame.
    for (size_t i = 0; i < props.size();) {
        Prop* prop = props[i];
        prop->Update(dt);
        if (prop->isFinished()) {
            prop->setVisible(false);
            propPool.push_back(prop);
            props.erase(props.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// Only Gold reads value. Nuclear, Time and Gold ignore position, and a kind without a case does
// nothing.
void GameWorld::useProp(int kind, const Vec2& position, int value) {
    switch (kind) {
        case Prop::Around:
            for (int i = 0; i < kAroundShots; ++i) {
                const Vec2 direction = degreeToVector(static_cast<float>(i) * kAroundStepDegrees);
                GameProjectile* shot = shoot(kAroundBulletType, hero, direction, kAroundDamage, kAroundSpeed, 1, 0);
                // shoot can return null, and that shot is then left out while the rest of the ring
                // goes on.
                if (shot != nullptr) {
                    shot->setPosition(position);
                }
            }
            break;
        case Prop::Ice:
            addIceDamageInRang(position);
            break;
        case Prop::Nuclear:
            // Centred on the hero, not on the place of the pickup.
            addBombDamage(hero->getPosition());
            break;
        case Prop::Vrille: {
            LayerColor* spinner = LayerColor::create(Color4B{255, 0, 0, 255}, 20, 4);
            spinner->setPosition(position);
            rootNode->addChild(spinner, 0, kVrilleTag);
            // The action runs on the spinner that the lambda captures, so the pointer is used only
            // from the spinner's own action. The call stands before the delay, so the first shot
            // leaves at once and the rest follow 30 times a second.
            spinner->runAction(RepeatForever::create(Sequence::create(
                CallFunc::create([this, spinner] { vrilleShoot(spinner); }), DelayTime::create(kVrilleInterval))));
            break;
        }
        case Prop::Time:
            tdTime += kTDTimeBonus;
            break;
        case Prop::Gold: {
            DataCenter* profile = DataCenter::getInstance();
            if (gameMode == kModeTD) {
                // Scaled before anything is credited, so the hero's gold, the statistics and the
                // floating label all show the same amount. The cast cuts fractions: 5 coins at a
                // factor of 1.5 become 7.
                value = static_cast<int>(static_cast<float>(value) * profile->getConfigFloat("goldModeFactor"));
            }
            AudioPlayer::getInstance()->playEffect(kCoinPickupSound);
            profile->getHeroData().gold += value;
            profile->heroChanged = true;
            profile->battleStatistics[hero->getID()].gold += value;
            if (handler != nullptr) {
                handler->updateGold();
            }
            showFloatGold(value);
            break;
        }
        default:
            break;
    }
}

// ---------------------------------------------------------------------------------------------------
// Floating gold

void GameWorld::createFloatGoldPool() {
    // Until this has run, showFloatGold finds both lists empty and shows nothing. Each further
    // call would add another 50 labels.
    for (int i = 0; i < kFloatGoldLabels; ++i) {
        FloatGold* label = FloatGold::create(DataCenter::getInstance()->battleTime);
        floatGoldNode->addChild(label);
        floatGoldPool.push_back(label);
    }
}

void GameWorld::showFloatGold(int amount) {
    FloatGold* label = nullptr;
    if (!floatGoldPool.empty()) {
        label = floatGoldPool.back();
        floatGoldPool.pop_back();
    } else if (!floatGoldShown.empty()) {
        // Every label is up: the oldest shows the new amount.
        label = floatGoldShown.front();
        // Taken out of the front here and appended again below, so floatGoldShown stays sorted by
        // start time, as retireFinishedEffects needs.
        floatGoldShown.erase(floatGoldShown.begin());
    } else {
        return;
    }
    label->showGold(hero->getPosition(), amount);
    floatGoldShown.push_back(label);
}

// ---------------------------------------------------------------------------------------------------
// Floor prints: blood, bodies and frozen statues

EffectSprite* GameWorld::takePrint(int tag, const std::string& frameName) {
    // Indexing creates an empty pool for a tag seen for the first time. A print from the pool
    // still hangs under its old parent and frameName is not applied to it; a new one has no parent
    // yet. Callers must therefore check the pool before this call to know whether to add the
    // sprite.
    std::vector<EffectSprite*>& idle = printPools[tag];
    if (!idle.empty()) {
        EffectSprite* print = idle.back();
        idle.pop_back();
        // Ends whatever action the print was still running when it was put away, so it cannot
        // disturb the next look.
        print->stopAllActions();
        print->settle();
        print->setVisible(true);
        return print;
    }
    EffectSprite* print = EffectSprite::create(frameName, DataCenter::getInstance()->battleTime);
    print->setTag(tag);
    return print;
}

// Call this before playLook or any fade, since it sets full opacity. The list runs from oldest to
// newest: the 101st print sends the first into its fade and brings the list back to 100.
void GameWorld::pushbackPrints(EffectSprite* print) {
    print->setOpacity(255);
    prints.push_back(print);
    if (prints.size() <= kVisiblePrints) {
        return;
    }
    EffectSprite* oldest = prints.front();
    prints.erase(prints.begin());
    oldest->fadeOut(kPrintFadeOutSeconds);
    // push hands back a print that had to make room, and that one is put away at once even if its
    // fade is not over.
    if (EffectSprite* dropped = fadingPrints.push(oldest)) {
        recyclePrints(dropped);
    }
}

// The print is only hidden and stays a child of its sheet. Its tag picks the pool, so the tag must
// not change after creation.
void GameWorld::recyclePrints(EffectSprite* print) {
    print->setVisible(false);
    printPools[print->getTag()].push_back(print);
}

void GameWorld::retireFinishedEffects() {
    // Every fade and every rise lasts as long, so the oldest finishes first.
    while (fadingPrints.front() != nullptr && fadingPrints.front()->isFadedOut()) {
        recyclePrints(fadingPrints.front());
        fadingPrints.popFront();
    }
    while (!floatGoldShown.empty() && floatGoldShown.front()->hasRisen()) {
        floatGoldShown.front()->setVisible(false);
        floatGoldPool.push_back(floatGoldShown.front());
        floatGoldShown.erase(floatGoldShown.begin());
    }
}

EffectSprite* GameWorld::addDeathBlood(const Vec2& position, float radius) {
    // Asked before takePrint, which may remove the last idle print and make the pool look empty.
    const bool reused = !printPools[kBloodTag].empty();
    char frame[32] = "";
    if (!reused) {
        // lrand48() % 6 + 1 picks print(1) to print(6). A splash from the pool keeps the picture
        // it was first given.
        std::snprintf(frame, sizeof frame, "print(%ld).png", lrand48() % kBloodFrames + 1);
    }
    EffectSprite* blood = takePrint(kBloodTag, frame);
    if (!reused) {
        blood->setColor(kBloodTint);
        printsBatchNode->addChild(blood);
    }
    blood->setOpacity(255);
    blood->setPosition(position);
    blood->setRotation(static_cast<float>(lrand48() % 360));
    pushbackPrints(blood);
    // The offset lies between -radius and radius on each axis: at radius 10, a roll of 0.75 gives
    // 0.75 * 20 - 10 = 5. The splash starts at position and slides there; a radius of 0 leaves it
    // in place.
    const float dx = static_cast<float>(RandFloat()) * 2 * radius - radius;
    const float dy = static_cast<float>(RandFloat()) * 2 * radius - radius;
    blood->throwBy(kBloodThrowSeconds, Vec2(dx, dy));
    return blood;
}

void GameWorld::addDeathBloodRandRang(const Vec2& position, float radius) { addDeathBlood(position, radius); }

// Shared path of the six animated bodies. A null scale or color leaves the sprite as it is, which
// for scale means the newScale of its look.
void GameWorld::addBodyLook(int lookIndex, const Vec2& position, float rotation, const float* scale,
                            const Color3B* color) {
    const BodyLook& look = kBodyLooks[static_cast<size_t>(lookIndex)];
    // Laid before the sheet is looked up, so blood shows even if the body cannot. Each splash
    // counts as a print: a death takes 3 + 1 of the 100 places, so with such deaths alone about 25
    // bodies stay in view.
    for (int i = 0; i < kBodyBloodSplashes; ++i) {
        addDeathBlood(position, kBodyRadiusBlood);
    }
    SpriteBatchNode* sheet = getSpriteBatchNodeByName(look.sheet, 0);
    if (sheet == nullptr) {
        return;
    }
    Animation* animation = cachedAnimation(look.animationName, look.pattern, 0, look.frames, look.secondsPerFrame);
    const bool reused = !printPools[look.tag].empty();
    const std::string& firstFrame = firstFrameOf(static_cast<size_t>(lookIndex));
    EffectSprite* body = takePrint(look.tag, firstFrame);
    if (!reused) {
        if (look.newAnchor) {
            body->setAnchorPoint(*look.newAnchor);
        }
        body->setScale(look.newScale);
        sheet->addChild(body);
    }
    // Needed for reuse: without it a body from the pool could start from the picture its last
    // animation ended on.
    body->setSpriteFrame(firstFrame);
    body->setPosition(position);
    if (scale != nullptr) {
        body->setScale(*scale);
    }
    if (color != nullptr) {
        body->setColor(*color);
    }
    body->setRotation(rotation);
    pushbackPrints(body);
    // Started after pushbackPrints, so the fade runs down from full opacity. A zombie plays 46 /
    // 60 of a second, lies for 2 seconds and dims over 2 more.
    body->playLook([animation] {
        return Sequence::create(Animate::create(animation), DelayTime::create(kBodyRestDelay),
                                FadeTo::create(kBodyFadeSeconds, kBodyRestOpacity));
    });
}

// Scale comes before rotation here but after it in the ogre's method. Both are floats, so swapped
// arguments compile without a word.
void GameWorld::addZombieDeathAnimation(const Vec2& position, float scale, float rotation, const Color3B& color) {
    addBodyLook(kZombieLook, position, rotation, &scale, &color);
}

void GameWorld::addOgreDeathAnimation(const Vec2& position, float rotation, float scale, const Color3B& color) {
    addBodyLook(kOgreLook, position, rotation, &scale, &color);
}

void GameWorld::addTrollDeathAnimation(const Vec2& position, float rotation, const Color3B& color) {
    addBodyLook(kTrollLook, position, rotation, nullptr, &color);
}

void GameWorld::addWerewolfDeathAnimation(const Vec2& position, float rotation, const Color3B& color) {
    addBodyLook(kWerewolfLook, position, rotation, nullptr, &color);
}

void GameWorld::addWyvernDeathAnimation(const Vec2& position, float rotation, const Color3B& color) {
    addBodyLook(kWyvernLook, position, rotation, nullptr, &color);
}

// No tint and no scale are passed, so the body keeps its own colors and the 1.6 of its look.
void GameWorld::addVampireDeathAnimation(const Vec2& position, float rotation) {
    addBodyLook(kVampireLook, position, rotation, nullptr, nullptr);
}

void GameWorld::addWormBody(const char* sheetName, const char* frame, int tag, const Vec2& position, float rotation,
                            const Color3B& color) {
    // Radius 0 keeps the single splash right under the worm.
    addDeathBlood(position, 0);
    SpriteBatchNode* sheet = getSpriteBatchNodeByName(sheetName, 0);
    if (sheet == nullptr) {
        return;
    }
    const bool reused = !printPools[tag].empty();
    EffectSprite* body = takePrint(tag, frame);
    if (!reused) {
        sheet->addChild(body);
    }
    // No frame is set for a reused worm: each worm tag has one picture and no animation ever
    // changes it.
    body->setPosition(position);
    body->setColor(color);
    body->setRotation(rotation);
    pushbackPrints(body);
    body->playLook([] {
        return Sequence::create(DelayTime::create(kWormRestDelay), FadeTo::create(kWormFadeSeconds, kBodyRestOpacity));
    });
}

void GameWorld::addWormDeathAnimation(const Vec2& position, float rotation, const Color3B& color) {
    addWormBody(kWorm1Look.sheet, kWorm1Look.frame, kWorm1Look.tag, position, rotation, color);
}

void GameWorld::addWorm2DeathAnimation(const Vec2& position, float rotation, const Color3B& color) {
    addWormBody(kWorm2Look.sheet, kWorm2Look.frame, kWorm2Look.tag, position, rotation, color);
}

void GameWorld::addFrozenDeathEffect(int enemyId, const Vec2& position, float rotation, float scale) {
    const auto frame = statueFrames().find(enemyId);
    if (frame == statueFrames().end()) {
        return;
    }
    SpriteBatchNode* sheet = getSpriteBatchNodeByName("ice_death", 0);
    if (sheet == nullptr) {
        return;
    }
    const int tag = kFrozenTagBase + enemyId;
    const bool reused = !printPools[tag].empty();
    EffectSprite* statue = takePrint(tag, frame->second);
    if (!reused) {
        sheet->addChild(statue);
    } else {
        // The breaking animation has replaced the picture of a reused statue, so the whole one is
        // put back.
        statue->setSpriteFrame(frame->second);
    }
    statue->setPosition(position);
    statue->setScale(scale);
    statue->setRotation(rotation);
    pushbackPrints(statue);
    // Stands for 3 seconds, breaks over 8 frames of 0.1, rests for 2 and dims over 2: 7.8 seconds
    // in all.
    statue->playLook([] {
        return Sequence::create(DelayTime::create(kStatueStandSeconds), Animate::create(iceDeathAnimation()),
                                DelayTime::create(kStatueRestDelay), FadeTo::create(kStatueFadeSeconds, kBodyRestOpacity));
    });
}

// ---------------------------------------------------------------------------------------------------
// Small effects

void GameWorld::addHitAnimation(const Vec2& position, const Vec2& direction) {
    EffectSprite* flash = hitFlashes.take([this] { return makeEffect("jizhongxiaoguo1.png"); });
    // The last flash ended with Hide, so a reused one must be shown again.
    flash->setVisible(true);
    flash->setRotation(headingToDegree(direction));
    flash->setPosition(position);
    // The flash hides when it has played and waits in the hit batch for a later hit.
    flash->playLook([] { return Sequence::create(Animate::create(hitAnimation()), Hide::create()); });
    EffectSprite* blood = addDeathBlood(position, kHitBloodRadius);
    // A scale between 0.65 and 0.85, so splashes of hits vary in size.
    blood->setScale(0.65f + static_cast<float>(RandFloat()) * 0.2f);
}

void GameWorld::addCritAnimation(const Vec2& position) {
    const char* frame = DataCenter::getInstance()->getLanguage() == 1 ? "tCrit.png" : "tCrit_en.png";
    EffectSprite* label = critLabels.take([this, frame] { return makeEffect(frame); });
    // createEffectRings fills the ring with the English picture, so the frame for the current
    // language has to be set on every use.
    label->setSpriteFrame(frame);
    label->setVisible(true);
    // Rises, then is no longer drawn; it waits in the hit batch for a later critical hit.
    label->setPosition(position);
    // The rise and showFor use the same time, so the label vanishes just as it reaches the top.
    label->throwBy(kCritRiseSeconds, Vec2(0, kCritRise));
    label->showFor(kCritRiseSeconds);
}

EffectSprite* GameWorld::makeEffect(const char* frameName) {
    EffectSprite* made = EffectSprite::create(frameName, DataCenter::getInstance()->battleTime);
    hitBatchNode->addChild(made);
    return made;
}

// hitBatchNode must exist before this runs, because makeEffect adds every sprite of the three
// rings to it.
void GameWorld::createEffectRings() {
    hitFlashes.fill([this] { return makeEffect("jizhongxiaoguo1.png"); });
    critLabels.fill([this] { return makeEffect("tCrit_en.png"); });
    explosions.fill([this] { return makeEffect(kExplosionFrame); });
}

void GameWorld::addAppearParticle(const Vec2& position) {
    ParticleSystem* effect = nullptr;
    // The first 32 calls each build a system with a batch of its own and append it, so the vector
    // is in order of age. From then on the index walks round it, from 31 back to 0, and nothing
    // new is created.
    if (appearEffects.size() < kAppearEffects) {
        ParticleBatchNode* batch = ParticleBatchNode::create("plists/appear.png", 100);
        rootNode->addChild(batch, kZAppear);
        effect = ParticleSystem::create("plists/appear.plist");
        batch->addChild(effect);
        appearEffects.push_back(effect);
    } else {
        // The oldest of the ring has long finished; it plays again here.
        effect = appearEffects[nextAppearEffect];
        nextAppearEffect = (nextAppearEffect + 1) % kAppearEffects;
        effect->resetSystem();
    }
    effect->setPosition(position);
}

void GameWorld::addWerewolfJumpTargetAnimation(const Vec2& position) {
    SpriteBatchNode* sheet = getSpriteBatchNodeByName("stun", 0);
    sheet->setLocalZOrder(5);
    // Removes the earlier marker first, so there is at most one and its pointer is not lost when
    // it is overwritten below.
    removeWerewolfJumpAnimation();
    werewolfJumpTarget = Sprite::createWithSpriteFrameName("stun001.png");
    werewolfJumpTarget->setPosition(position);
    sheet->addChild(werewolfJumpTarget, 2);
    // 16 frames at 1/32 of a second make a loop of half a second, which runs until the marker is
    // removed.
    werewolfJumpTarget->runAction(RepeatForever::create(Animate::create(jumpTargetAnimation())));
}

void GameWorld::removeWerewolfJumpAnimation() {
    if (werewolfJumpTarget != nullptr) {
        werewolfJumpTarget->removeFromParent();
        // Cleared because the sprite may be gone once its parent lets go of it. The null test
        // above makes a second call, or one without a marker, harmless.
        werewolfJumpTarget = nullptr;
    }
}
