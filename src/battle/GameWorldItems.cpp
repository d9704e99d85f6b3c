// Battle items (grenade, medical kit), area damage (bombs, ice) and enemy hazards (goo, fire).
#include <algorithm>
#include <vector>

#include "battle/EffectSprite.h"
#include "battle/GameWorld.h"
#include "battle/Shake.h"
#include "combat/AudioPlayer.h"
#include "combat/EnemyThings.h"
#include "combat/Fire.h"
#include "combat/Goo.h"
#include "profile/DataCenter.h"
#include "data/ItemData.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/AnimationCache.h"
#include "engine/CallFuncND.h"
#include "engine/Hide.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/RemoveSelf.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "entity/MessageDispatcher.h"
#include "entity/MessageType.h"
#include "entity/RandomNumbers.h"

namespace {

constexpr int kGrenadeItem = 1;
constexpr int kMedicalKitItem = 3;

// An animation named `name` of frames `pattern` numbered first..first+count-1, built once.
struct CachedAnimation {
    const char* name;
    const char* pattern;
    int first;
    int count;
    float frameDelay;
};
constexpr CachedAnimation kGrenadeAnimation{"Grenade_Ani", "grenade%03d.png", 5, 22, 0.02f};
constexpr CachedAnimation kBombAnimation{"BombAnimation", "bomb1(%d).png", 1, 16, 1.0f / 30};
const char* const kGrenadeFirstFrame = "grenade005.png";

// The grenade lands this far ahead of where the hero looks, plus up to kGrenadeSpread more.
constexpr float kGrenadeThrow = 100.0f;
constexpr float kGrenadeSpread = 50.0f;

// The explosion looks and the camera shakes they come with.
struct ExplosionLook {
    float scale;
    float shakeStrength;
};
constexpr ExplosionLook kGrenadeExplosion{2.0f, 10.0f};
constexpr ExplosionLook kBombExplosion{4.0f, 15.0f};
constexpr float kShakeSeconds = 0.2f;
constexpr float kSettleSeconds = 0.01f;

constexpr float kBombDamage = 5000.0f;
constexpr float kBombRadius = 250.0f;
constexpr float kIceDamage = 2000.0f;
constexpr float kIceRadius = 300.0f;

// Beyond this many hazards on the field a new goo is not spat.
constexpr size_t kMostHazardsForGoo = 30;
constexpr int kGooZOrder = 0;
constexpr int kFireZOrder = 50;

constexpr int kEnemyType = 1;

const char* const kThrowSound = "audio/player_throw_grenade.mp3";
const char* const kHealSound = "audio/player_healMedkit.mp3";
const char* const kExplosionSound = "audio/explode_grenade3.mp3";

Animation* cachedAnimation(const CachedAnimation& look) {
    AnimationCache* cache = AnimationCache::getInstance();
    Animation* animation = cache->getAnimation(look.name);
    if (animation == nullptr) {
        animation = Animation::createWithFramePattern(look.pattern, look.first, look.count, look.frameDelay);
        cache->addAnimation(animation, look.name);
    }
    return animation;
}

// The combatants the grid finds within radius of point, into found. Copied out of the grid's result,
// because a hit may end in something (a death, a drop) that asks the grid again.
void combatantsWithin(GameBot::Grid* grid, const Vec2& point, float radius, std::vector<GameBot*>& found) {
    grid->CalculateNeighbors(point, radius);
    found.clear();
    for (GameBot* bot : grid->getNeighbors()) {
        found.push_back(bot);
    }
}

// The world's kept list of a blast's targets, borrowed for one blast: a blast set off by another
// one's hits finds the kept list lent out and uses a list of its own.
struct BlastList {
    explicit BlastList(std::vector<GameBot*>& kept) : kept(kept) { list.swap(kept); }
    ~BlastList() {
        list.clear();
        if (kept.capacity() < list.capacity()) list.swap(kept);
    }
    BlastList(const BlastList&) = delete;
    BlastList& operator=(const BlastList&) = delete;
    std::vector<GameBot*>& kept;
    std::vector<GameBot*> list;
};

// Damage telegrams from the hero; only enemies when onlyEnemies (the hero's own blast spares it).
void hitCombatants(const std::vector<GameBot*>& found, int heroId, int msg, float* damage, bool onlyEnemies) {
    for (GameBot* bot : found) {
        if (!onlyEnemies || bot->getType() == kEnemyType) {
            MessageDispatcher::Instance()->DispatchMsg(0.0, heroId, bot->getID(), msg, damage);
        }
    }
}

// The moves to the origin on both sides put the root node back in place even when shakes overlap.
Action* buildShake(float strength) {
    return Sequence::create(MoveTo::create(kSettleSeconds, Vec2(0, 0)), Shake::create(kShakeSeconds, strength),
                            MoveTo::create(kSettleSeconds, Vec2(0, 0)));
}

}  // namespace

void GameWorld::updateHazards(float dt) {
    for (size_t i = 0; i < hazards.size();) {
        EnemyThings* hazard = hazards[i];
        hazard->Update(dt);
        if (hazard->isFinished()) {
            // Out of the list first: leaving its parent may free it. Globs wait for the next spit.
            hazards.erase(hazards.begin() + static_cast<std::ptrdiff_t>(i));
            if (auto* goo = dynamic_cast<Goo*>(hazard)) {
                goo->retire();
                gooPool.push_back(goo);
            } else {
                hazard->removeFromParent();
            }
        } else {
            ++i;
        }
    }
}

void GameWorld::useItem(const ItemData& item) {
    switch (item.id) {
        case kMedicalKitItem:
            hero->addHp(item.damage);
            AudioPlayer::getInstance()->playFmodSound(kHealSound);
            break;
        case kGrenadeItem: {
            Sprite* grenade = Sprite::createWithSpriteFrameName(kGrenadeFirstFrame);
            grenade->setPosition(hero->getPosition());
            hitBatchNode->addChild(grenade);
            Animation* flight = cachedAnimation(kGrenadeAnimation);
            const float distance = kGrenadeThrow + static_cast<float>(RandFloat()) * kGrenadeSpread;
            grenade->runAction(Sequence::create(
                Spawn::create(Animate::create(flight), MoveBy::create(flight->getDuration(), hero->getFacing() * distance)),
                Hide::create(),
                CallFuncND::create([this](Node* node, void* data) { checkGrenedaDamage(node, data); }, grenade),
                RemoveSelf::create()));
            AudioPlayer::getInstance()->playFmodSound(kThrowSound);
            break;
        }
        default:
            break;
    }
}

void GameWorld::checkGrenedaDamage(const Vec2& point) {
    const ItemData& grenade = DataCenter::getInstance()->getItemData(kGrenadeItem);
    BlastList found(blastTargets);
    combatantsWithin(grid, point, grenade.rang, found.list);
    addBombAnimation(point, true);
    // The receivers only read the damage.
    hitCombatants(found.list, hero->getID(), Msg_Hit, const_cast<float*>(&grenade.damage), true);
}

void GameWorld::checkGrenedaDamage(Node* node, void* data) {
    Node* grenade = data != nullptr ? static_cast<Node*>(data) : node;
    checkGrenedaDamage(grenade->getPosition());
}

void GameWorld::addBombAnimation(const Vec2& point, bool shake) {
    showExplosion(point, kGrenadeExplosion.scale);
    if (shake) {
        shakeCamera(kGrenadeExplosion.shakeStrength);
    }
}

void GameWorld::showExplosion(const Vec2& point, float scale) {
    EffectSprite* blast = explosions.take([this] { return makeEffect(kExplosionFrame); });
    blast->setVisible(true);
    blast->setPosition(point);
    blast->setScale(scale);
    blast->playLook([] { return Sequence::create(Animate::create(cachedAnimation(kBombAnimation)), Hide::create()); });
    AudioPlayer::getInstance()->playFmodSound(kExplosionSound);
}

void GameWorld::shakeCamera(float strength) {
    auto kept = std::find_if(shakes.begin(), shakes.end(), [strength](const auto& shake) { return shake.first == strength; });
    if (kept == shakes.end()) {
        Action* shake = buildShake(strength);
        shake->retain();
        kept = shakes.insert(shakes.end(), {strength, shake});
    }
    // A kept action drives one target at a time: a new blast of the same strength starts it over.
    rootNode->stopAction(kept->second);
    rootNode->runAction(kept->second);
}

void GameWorld::addBombDamage(const Vec2& point) {
    bombDamage = kBombDamage;
    BlastList found(blastTargets);
    combatantsWithin(grid, point, kBombRadius, found.list);
    showExplosion(point, kBombExplosion.scale);
    shakeCamera(kBombExplosion.shakeStrength);
    hitCombatants(found.list, hero->getID(), Msg_Hit, &bombDamage, true);
}

void GameWorld::addIceDamageInRang(const Vec2& point) {
    iceDamage = kIceDamage;
    // Everyone in range is told; the hero ignores ice.
    BlastList found(blastTargets);
    combatantsWithin(grid, point, kIceRadius, found.list);
    hitCombatants(found.list, hero->getID(), Msg_IceHit, &iceDamage, false);
}

void GameWorld::fireToPosition(const Vec2& from, const Vec2& to) {
    if (Fire* fire = Fire::create(this, from, to)) {
        rootNode->addChild(fire, kFireZOrder);
        hazards.push_back(fire);
    }
}

void GameWorld::spitGooAtPosition(const Vec2& from, const Vec2& to) {
    if (hazards.size() > kMostHazardsForGoo) {
        return;
    }
    if (!gooPool.empty()) {
        Goo* goo = gooPool.back();
        gooPool.pop_back();
        goo->relaunch(from, to);
        hazards.push_back(goo);
    } else if (Goo* goo = Goo::create(this, from, to)) {
        rootNode->addChild(goo, kGooZOrder);
        hazards.push_back(goo);
    }
}
