/*
 * Runs a zombie that claws up close and spits goo from farther off. The walk state chooses: in
 * reach and facing the hero it claws, out of reach with the cooldown over it spits. Both attack
 * states check in Execute whether their animation is done and then go back to the walk. The goo
 * itself is launched by a callback halfway through the spitting clip.
 */
#include "enemies/GooZombie.h"

#include "battle/GameWorld.h"
#include "entity/RandomNumbers.h"

GooZombie* GooZombie::create(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& record) {
    return finishCreate(new GooZombie(world, batchNode, record));
}

Enemy::BodyLook GooZombie::getBodyLook() const {
    return {"zombie_walk0000.png", Vec2(0.5f, 0.36f), Color3B{112, 233, 127}, 0.8f, 5};
}

void GooZombie::initAnimation() {
    walkAniName = "GooZombie_walk_Ani";
    attackAniName = "GooZombie_attack1_Ani";
    farAttackAniName = "GooZombie_Attack2_Ani";
    cachedAnimation(walkAniName, "zombie_walk%04d.png", 0, 31, 1.0f / 35);
    cachedAnimation(attackAniName, "zombie_attack%04d.png", 0, 26, 0.025f);
    cachedAnimation(farAttackAniName, "zombie_2clawsAttack%04d.png", 0, 26, 0.025f);
    // Must follow the caching above, because buildSpitTrack reads the clip's duration to time the
    // spit: 26 frames at 0.025 s last 0.65 s, so it comes at 0.325 s.
    keepTrack(kSpitTrack, [this] { return buildSpitTrack(); });
}

void GooZombie::initStateMachine() { startStateMachine(GooZombieStateWalk::getInstance()); }

void GooZombie::checkAttackTarget() {
    // Only distance counts here: a hero who has slipped behind since the attack began is still
    // hit.
    if (closeToTarget()) {
        playEnemySound("audio/attack_zombie_swipe%d.mp3", 3);
        hitHero(&data.damage);
    }
}

void GooZombie::playFarAttackAnimation() {
    // Cleared before the track runs; left true from the last spit, it would end the new state at
    // its first Execute.
    farAttackAniDone = false;
    runKeptOnBody(kSpitTrack, [this] { return buildSpitTrack(); });
}

Action* GooZombie::buildSpitTrack() {
    const float halfWay = durationOf(farAttackAniName) / 2;
    return Spawn::create(Sequence::create(playOnce(farAttackAniName), call([this] { farAttackAniDone = true; })),
                         Sequence::create(wait(halfWay), call([this] { spitToTarget(); })));
}

void GooZombie::spitToTarget() {
    if (target == nullptr) {
        return;
    }
    spitCoolDown = kSpitCoolDown;
    // Aims along the heading, not at the hero's position: a draw of 0.5 lands the goo 250 away.
    const Vec2 landing = getPosition() + getHeading() * (150.0f + 200.0f * static_cast<float>(RandFloat()));
    if (world != nullptr) {
        world->spitGooAtPosition(getPosition(), landing);
    }
    playEnemySound("audio/attack_spitter%d.mp3", 2);
}

void GooZombie::showDeathAnimation() {
    world->addZombieDeathAnimation(getPosition(), bodySprite->getScale(), bodySprite->getRotation(),
                                   bodySprite->getColor());
}

void GooZombieStateWalk::Enter(GooZombie* owner) {
    owner->playAnimation(Enemy::kWalkAnimation);
    owner->startPursuit();
}

void GooZombieStateWalk::Execute(GooZombie* owner, float) {
    if (owner->closeToTarget()) {
        // In reach but turned away: neither bite nor spit until it faces the hero.
        if (owner->inReachAndInFront()) {
            owner->changeState(GooZombieStateAttack::getInstance());
        }
    } else if (owner->getSpitCoolDown() <= 0) {
        // Being out of reach is enough, however far away the hero is; the spit's own range is not
        // checked.
        owner->changeState(GooZombieStateFarAttack::getInstance());
    }
}

void GooZombieStateAttack::Enter(GooZombie* owner) {
    owner->stopPursuit();
    owner->playAnimation(Enemy::kAttackAnimation);
}

void GooZombieStateAttack::Execute(GooZombie* owner, float) {
    if (owner->isAttackAniDone()) {
        owner->changeState(GooZombieStateWalk::getInstance());
    }
}

void GooZombieStateFarAttack::Enter(GooZombie* owner) {
    owner->playFarAttackAnimation();
    owner->stopPursuit();
}

void GooZombieStateFarAttack::Execute(GooZombie* owner, float) {
    if (owner->isFarAttackAniDone()) {
        owner->changeState(GooZombieStateWalk::getInstance());
    }
}
