/*
 * Supplies the runner's look and clips and leaves its walking, attacking and flinching to the
 * walker machine it holds. The hooks for starting, updating, messages and getting hurt each
 * forward to that machine, so the states themselves are not written here.
 */
#include "enemies/FastZombie.h"

#include "battle/GameWorld.h"

FastZombie* FastZombie::create(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& record) {
    return finishCreate(new FastZombie(world, batchNode, record));
}

FastZombie::FastZombie(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& record)
    : Enemy(world, batchNode, record) {}

Enemy::BodyLook FastZombie::getBodyLook() const {
    return {"zombie_run0000.png", Vec2(0.5f, 0.36f), Color3B{255, 96, 15}, 0.8f, 5};
}

void FastZombie::initAnimation() {
    walkAniName = "Zombie3_run_Ani";
    attackAniName = "Zombie3_attack_Ani";
    // Twenty-five frames at 1/60 s make a running loop of about 0.42 s; the 26 attack frames take
    // about 0.43 s.
    cachedAnimation(walkAniName, "zombie_run%04d.png", 0, 25, 1.0f / 60);
    cachedAnimation(attackAniName, "zombie_attack%04d.png", 0, 26, 1.0f / 60);
}

void FastZombie::initStateMachine() { machine.start(this); }

void FastZombie::updateStateMachine(float dt) { machine.get()->Update(dt); }

bool FastZombie::handleStateMessage(const Telegram& telegram) { return machine.get()->HandleMessage(telegram); }

void FastZombie::changeToGetHurt() { machine.flinch(); }

void FastZombie::showDeathAnimation() {
    world->addZombieDeathAnimation(getPosition(), bodySprite->getScale(), bodySprite->getRotation(),
                                   bodySprite->getColor());
}
