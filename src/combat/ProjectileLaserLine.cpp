/*
 * Plays a beam's flash as a chain of actions on its sprite and deals the damage from the last of
 * them. startByTarget places the beam and starts the chain, and checkAttack ends the shot and hits
 * the bots crossing the line. Position and heading are read only at that end, so they must stay
 * put during the flash.
 */
#include "combat/ProjectileLaserLine.h"

#include "battle/GameWorld.h"
#include "combat/GameBot.h"
#include "engine/CallFunc.h"
#include "engine/InstantActions.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "entity/Geometry2D.h"
#include "entity/MessageDispatcher.h"
#include "entity/MessageType.h"
#include "entity/RandomNumbers.h"

namespace {
constexpr float kRadius = 10.0f;
constexpr int kBatchZOrder = 50;
constexpr float kFoldedScale = 0.01f;
constexpr float kMuzzleAhead = 30.0f;
constexpr float kMuzzleRight = 6.0f;
}  // namespace

ProjectileLaserLine* ProjectileLaserLine::create(GameWorld* world) {
    auto* line = new ProjectileLaserLine(world);
    if (!line->init()) {
        line->release();
        return nullptr;
    }
    return adoptAutoreleased(line);
}

ProjectileLaserLine::ProjectileLaserLine(GameWorld* world) : GameProjectile(world, kKind, kRadius) {}

bool ProjectileLaserLine::init() {
    if (!GameProjectile::init()) {
        return false;
    }
    // Anchored at the middle of its lower edge, so the image stretches forward from the muzzle and
    // widens evenly to both sides.
    beam = addBulletSprite("flashLine.png", Vec2(0.5f, 0.0f), kBatchZOrder);
    beam->setScaleX(kFoldedScale);
    beam->setVisible(false);
    return true;
}

float ProjectileLaserLine::getLength() const {
    const SpriteFrame* frame = beam->getSpriteFrame();
    if (frame == nullptr || frame->isPlaceholder()) {
        return kFallbackLength;
    }
    // Content size leaves scale out, so the full reach is reported even when the beam is folded to
    // 0.01, as it is when checkAttack runs.
    return beam->getContentSize().height;
}

void ProjectileLaserLine::startByTarget(GameBot* shooterBot, const Vec2& direction, float damageValue, float speed,
                                        float pierceChance, float critChance) {
    GameProjectile::startByTarget(shooterBot, direction, damageValue, speed, pierceChance, critChance);
    setRotation(headingToDegree(getHeading()));
    const Vec2 facing = shooterBot->getFacing();
    setPosition(shooterBot->getPosition() + facing * kMuzzleAhead + Vec2(facing.y, -facing.x) * kMuzzleRight);
    // A chain left from an earlier shot would otherwise run on beside the new one and call
    // checkAttack a second time.
    beam->stopAllActions();
    beam->runAction(Sequence::create(Show::create(), ScaleTo::create(kFlashHalfSeconds, 1.0f),
                                     ScaleTo::create(kFlashHalfSeconds, kFoldedScale), Hide::create(),
                                     CallFunc::create([this] { checkAttack(); })));
}

// Empty because the actions keep the time; the shot ends through checkAttack.
void ProjectileLaserLine::Update(float /*dt*/) {}

void ProjectileLaserLine::checkAttack() {
    finished = true;
    const Vec2 from = getPosition();
    // From (100, 50) with heading (0, 1) and length 450 the line ends at (100, 500).
    const Vec2 to = from + getHeading() * getLength();
    MessageDispatcher* dispatcher = MessageDispatcher::Instance();
    // The list is this beam's own, so a victim's handler asking the grid again cannot change it.
    for (GameBot* victim : getListOfIntersectingBots(from, to)) {
        // Rolled per victim, so one beam can be critical for some and ordinary for others.
        const bool critical = RandFloat() < crit;
        // The message carries the address of the beam's own field, so the receiver reads the
        // amount from this object.
        dispatcher->DispatchMsg(0.0, shooter->getID(), victim->getID(), Msg_Hit, critical ? &critDamage : &damage);
        if (critical) {
            // Shown at the far end of the beam, whichever victim took the critical hit.
            world->addCritAnimation(to);
        }
    }
}
