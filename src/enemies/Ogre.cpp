/*
 * Alternates two states: walking pursues the hero until he is in reach and in front, then
 * attacking plays one swing and goes back to walking when the swing reports done. The test that
 * starts a swing is made again when the blow falls, so the hero can still step away in between.
 */
#include "enemies/Ogre.h"

#include "battle/GameWorld.h"

Ogre* Ogre::create(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& record) {
    return finishCreate(new Ogre(world, batchNode, record));
}

Enemy::BodyLook Ogre::getBodyLook() const {
    return {"ogre_walk0000.png", Vec2(0.5f, 0.4f), Color3B{150, 150, 150}, 1.2f, 5};
}

void Ogre::initAnimation() {
    walkAniName = "Ogre_walk_Ani";
    attackAniName = "Ogre_attack_Ani";
    cachedAnimation(walkAniName, "ogre_walk%04d.png", 0, 31, 0.05f);
    cachedAnimation(attackAniName, "ogre_attack%04d.png", 0, 51, 0.02f);
}

void Ogre::initStateMachine() { startStateMachine(OgreStateWalk::getInstance()); }

void Ogre::checkAttackTarget() {
    playEnemySound("audio/attack_hitground.mp3", 0);
    if (inReachAndInFront()) {
        hitHero(&data.damage);
    }
}

// The death animation is drawn from the body's present rotation, scale and tint, so it matches the
// ogre as it last looked.
void Ogre::showDeathAnimation() {
    world->addOgreDeathAnimation(getPosition(), bodySprite->getRotation(), bodySprite->getScale(),
                                 bodySprite->getColor());
}

void OgreStateWalk::Enter(Ogre* owner) {
    owner->playAnimation(Enemy::kWalkAnimation);
    owner->startPursuit();
}

void OgreStateWalk::Execute(Ogre* owner, float) {
    if (owner->inReachAndInFront()) {
        owner->changeState(OgreStateAttack::getInstance());
    }
}

// The ogre swings without pursuing; re-entering the walk takes the pursuit up again.
void OgreStateWalk::Exit(Ogre* owner) { owner->stopPursuit(); }

void OgreStateAttack::Enter(Ogre* owner) { owner->playAnimation(Enemy::kAttackAnimation); }

void OgreStateAttack::Execute(Ogre* owner, float) {
    if (owner->isAttackAniDone()) {
        owner->changeState(OgreStateWalk::getInstance());
    }
}
