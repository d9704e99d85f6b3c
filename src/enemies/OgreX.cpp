/*
 * Runs a boss through walking, attacking and roaring, with walking as the state the other two
 * return to. Time spent walking adds up towards the next roar, while a hero in reach and in front
 * takes precedence and is attacked. A roar plays its animation alongside a delayed effect, and a
 * running count picks worms or a pack as that effect. Worms also come out when the boss is killed.
 */
#include "enemies/OgreX.h"

#include "battle/GameWorld.h"
#include "enemies/EnemyPack.h"
#include "entity/RandomNumbers.h"

namespace {

constexpr int kWormId = 6;
constexpr int kWormsPerRelease = 3;
constexpr int kPackSize = 5;
constexpr int kOgreId = 8;

}  // namespace

OgreX* OgreX::create(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& record) {
    return finishCreate(new OgreX(world, batchNode, record));
}

Enemy::BodyLook OgreX::getBodyLook() const {
    return {"ogre_walk0000.png", Vec2(0.5f, 0.4f), Color3B{105, 65, 65}, 1.6f, 6};
}

void OgreX::initAnimation() {
    walkAniName = "OgreX_walk_Ani";
    attackAniName = "OgreX_attack_Ani";
    roarAniName = "OgreX_Roar_Ani";
    cachedAnimation(walkAniName, "ogre_walk%04d.png", 0, 31, 0.05f);
    cachedAnimation(attackAniName, "ogre_attack%04d.png", 0, 51, 0.02f);
    cachedAnimation(roarAniName, "ogre_roar%04d.png", 0, 76, 0.02f);
}

void OgreX::initStateMachine() { startStateMachine(OgreXStateWalk::getInstance()); }

void OgreX::checkAttackTarget() {
    playEnemySound("audio/attack_hitground.mp3", 0);
    if (inReachAndInFront()) {
        hitHero(&data.damage);
    }
}

void OgreX::playRoarAnimation() {
    ++roarCount;
    // Cleared before the roar state first polls it; the true left by an earlier roar would end
    // this one at once.
    roarAniDone = false;
    // The count is already raised here: roars 1 to 4 leave a remainder and release worms, roar 5
    // gives 5 % 5 == 0 and calls the pack.
    const bool packRoar = roarCount % kPackRoar == 0;
    runKeptOnBody(packRoar ? kPackRoarTrack : kWormRoarTrack, [this, packRoar] {
        // At 0.02 s a frame the roar lasts about 1.5 s, so worms appear after about 0.75 s and a
        // pack after about 1.15 s. Both come before the animation ends and sets the done flag.
        const float duration = durationOf(roarAniName);
        FiniteTimeAction* roarEffect =
            packRoar ? Sequence::create(wait(duration * 3 / 4), call([this] { summonPack(); }))
                     : Sequence::create(wait(duration / 2), call([this] {
                                            playEnemySound("audio/attack_bossBileLord.mp3", 0);
                                            releaseWorms();
                                        }));
        return Spawn::create(Sequence::create(playOnce(roarAniName), call([this] { roarAniDone = true; })),
                             roarEffect);
    });
}

void OgreX::releaseWorms() {
    if (world == nullptr) {
        return;
    }
    for (int i = 0; i < kWormsPerRelease; ++i) {
        // Drawn into locals because C++ leaves the evaluation order of call arguments open; this
        // way x takes the first draw and y the second. A draw of 0 shifts a worm by -10, 0.5 by
        // nothing and 1 by +10.
        const float u = static_cast<float>(RandFloat());
        const float v = static_cast<float>(RandFloat());
        world->createEnemyByID(kWormId, getPosition() + Vec2(20 * u - 10, 20 * v - 10), false);
    }
}

void OgreX::summonPack() {
    // A refused pack brings neither sound nor worms in its place, yet the roar has still been
    // counted.
    if (!EnemyPack::isAllowed()) {
        return;
    }
    playEnemySound("audio/attack_bossBileLord.mp3", 0);
    EnemyPack::bringIn(world, EnemyPack::drawEnemyId(), kPackSize, getPosition());
    EnemyPack::bringIn(world, kOgreId, 1, getPosition());
}

void OgreX::onKilled(const Telegram& telegram, bool byIce) {
    EnemyKind::onKilled(telegram, byIce);
    releaseWorms();
}

void OgreX::showDeathAnimation() {
    world->addOgreDeathAnimation(getPosition(), bodySprite->getRotation(), bodySprite->getScale(),
                                 bodySprite->getColor());
}

void OgreXStateWalk::Enter(OgreX* owner) {
    owner->playAnimation(Enemy::kWalkAnimation);
    owner->startPursuit();
}

void OgreXStateWalk::Execute(OgreX* owner, float dt) {
    if (owner->inReachAndInFront()) {
        owner->changeState(OgreXStateAttack::getInstance());
        return;
    }
    // Frames that start an attack return before this, so roar time stands still during attacks and
    // roars but isn't lost.
    owner->setRoarTime(owner->getRoarTime() + dt);
    if (owner->getRoarTime() > OgreX::kRoarInterval) {
        // Subtracting keeps the overshoot: 3.52 s leaves 0.02 s towards the next roar.
        owner->setRoarTime(owner->getRoarTime() - OgreX::kRoarInterval);
        owner->changeState(OgreXStateRoar::getInstance());
    }
}

void OgreXStateWalk::Exit(OgreX* owner) { owner->stopPursuit(); }

void OgreXStateAttack::Enter(OgreX* owner) { owner->playAnimation(Enemy::kAttackAnimation); }

void OgreXStateAttack::Execute(OgreX* owner, float) {
    if (owner->isAttackAniDone()) {
        owner->changeState(OgreXStateWalk::getInstance());
    }
}

void OgreXStateRoar::Enter(OgreX* owner) { owner->playRoarAnimation(); }

void OgreXStateRoar::Execute(OgreX* owner, float) {
    if (owner->isRoarAniDone()) {
        owner->changeState(OgreXStateWalk::getInstance());
    }
}
