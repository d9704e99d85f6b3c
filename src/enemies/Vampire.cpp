/*
 * Cycles a vampire through walking, running and leaping, using delayed telegrams it sends to
 * itself to end the walk and the run. Each gait notes when its own signal is due, and the state
 * receiving a telegram checks that time before moving on. A hero in reach and in front interrupts
 * either gait with a slash, after which the cycle starts over from the walk. The leap and the
 * slash end through done flags polled each frame.
 */
#include "enemies/Vampire.h"

#include "battle/GameWorld.h"
#include "entity/CrudeTimer.h"
#include "entity/EntityManager.h"
#include "entity/Telegram.h"

namespace {

constexpr float kRunFactor = 2.0f;

// Walk and Run: a slash when the hero is in reach and in front.
void slashWhenClose(Vampire* owner) {
    if (owner->inReachAndInFront()) {
        owner->changeState(VampireStateAttack::getInstance());
    }
}

}  // namespace

Vampire* Vampire::create(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& record) {
    return finishCreate(new Vampire(world, batchNode, record));
}

Enemy::BodyLook Vampire::getBodyLook() const {
    return {"vampire_walk0000.png", Vec2(0.5f, 0.36f), std::nullopt, 1.6f, 5};
}

void Vampire::initAnimation() {
    walkAniName = "Vampire_walk_Ani";
    attackAniName = "Vampire_attack_Ani";
    runAniName = "Vampire_Run_Ani";
    jumpAttackAniName = "Vampire_JumpAttack_Ani";
    cachedAnimation(walkAniName, "vampire_walk%04d.png", 0, 31, 1.0f / 30);
    cachedAnimation(attackAniName, "vampire_attack3%04d.png", 0, 31, 1.0f / 30);
    cachedAnimation(runAniName, "vampire_run%04d.png", 0, 26, 0.025f);
    cachedAnimation(jumpAttackAniName, "vampire_jumpAttack%04d.png", 0, 36, 0.025f);
}

void Vampire::initStateMachine() { startStateMachine(VampireStateWalk::getInstance()); }

void Vampire::checkAttackTarget() {
    // Serves both the slash and the leap, and a miss makes no swipe sound.
    if (closeToTarget()) {
        playEnemySound("audio/attack_vampire_swipe.mp3", 0);
        hitHero(&data.damage);
    }
}

void Vampire::startGait(Gait gait) {
    const bool running = gait == Gait::Run;
    if (running) {
        playLoopedAnimation(kRunTrack, runAniName);
    } else {
        playAnimation(kWalkAnimation);
    }
    startPursuit();
    // The walk has to set the plain speed too, since a run or leap before it leaves the maximum
    // doubled.
    setMaxSpeed(running ? data.speed * kRunFactor : data.speed);
    const int signal = running ? Msg_JumpAttack : Msg_StartRun;
    const double delay = running ? kRunSeconds : kWalkSeconds;
    // The lookup fails to return this vampire until it is registered, so the signal is stored with
    // its full delay instead of being sent.
    if (EntityManager::Instance()->GetEntityFromID(getID()) != this) {
        heldSignal = signal;
        heldDelay = delay;
        return;
    }
    sendSignal(signal, delay);
}

// Never cancelled: a signal that finds the vampire in another state is dropped there, and one that
// is not the awaited one is dropped by the state it reaches.
void Vampire::sendSignal(int signal, double delay) {
    // Moves the due time on, which is what makes older signals stale. A walk begun at 10 s expects
    // its signal at 13 s; if a slash leads to a new walk at 12 s, the due time becomes 15 s and
    // the telegram for 13 s is ignored, given a merge window shorter than 2 s.
    awaitedSignalDue = CrudeTimer::Instance()->getCurrentTime() + delay;
    MessageDispatcher::Instance()->DispatchMsg(delay, getID(), getID(), signal);
}

bool Vampire::isAwaitedSignal(const Telegram& telegram) const {
    // The dispatcher merges a signal into an identical one queued a little earlier.
    return telegram.dispatchTime >= awaitedSignalDue - sameTelegramWindow;
}

void Vampire::updateTimers(float) {
    // Zero means nothing is held. The delay counts from this moment, so the due time is worked out
    // afresh when the signal goes out.
    if (heldSignal != 0) {
        sendSignal(heldSignal, heldDelay);
        heldSignal = 0;
    }
}

void Vampire::playJumpAttackAnimation() {
    // Reset before the leap state polls it, or a previous leap's true would end this one
    // immediately.
    jumpAttackAniDone = false;
    runKeptOnBody(kLeapTrack, [this] {
        // The leap lasts about 0.9 s and its hit is tested at 0.6 of that, roughly 0.55 s in.
        return Spawn::create(
            Sequence::create(playOnce(jumpAttackAniName), call([this] { jumpAttackAniDone = true; })),
            Sequence::create(wait(durationOf(jumpAttackAniName) * kLeapHitAt), call([this] { checkAttackTarget(); })));
    });
    startPursuit();
    // The leap keeps the run's doubled speed and goes on pursuing, so the vampire closes in while
    // the animation plays.
    setMaxSpeed(data.speed * kRunFactor);
}

void Vampire::showDeathAnimation() { world->addVampireDeathAnimation(getPosition(), bodySprite->getRotation()); }

void VampireStateWalk::Enter(Vampire* owner) {
    owner->startGait(Vampire::Gait::Walk);
}

void VampireStateWalk::Execute(Vampire* owner, float) { slashWhenClose(owner); }

bool VampireStateWalk::OnMessage(Vampire* owner, const Telegram& telegram) {
    // Both the kind and the due time must match; a stale run signal is left unhandled and the walk
    // continues.
    if (telegram.msg != Msg_StartRun || !owner->isAwaitedSignal(telegram)) {
        return false;
    }
    owner->changeState(VampireStateRun::getInstance());
    return true;
}

void VampireStateRun::Enter(Vampire* owner) {
    owner->startGait(Vampire::Gait::Run);
}

void VampireStateRun::Execute(Vampire* owner, float) { slashWhenClose(owner); }

bool VampireStateRun::OnMessage(Vampire* owner, const Telegram& telegram) {
    if (telegram.msg != Msg_JumpAttack || !owner->isAwaitedSignal(telegram)) {
        return false;
    }
    owner->changeState(VampireStateJumpAttack::getInstance());
    return true;
}

void VampireStateJumpAttack::Enter(Vampire* owner) { owner->playJumpAttackAnimation(); }

void VampireStateJumpAttack::Execute(Vampire* owner, float) {
    // No signal is sent for the leap, so this flag is what leads back to the walk, whose entry
    // sends the next one.
    if (owner->isJumpAttackAniDone()) {
        owner->changeState(VampireStateWalk::getInstance());
    }
}

void VampireStateAttack::Enter(Vampire* owner) {
    // The gait states don't stop the pursuit on leaving, so the slash does it here; the walk that
    // follows starts it again.
    owner->stopPursuit();
    owner->playAnimation(Enemy::kAttackAnimation);
}

void VampireStateAttack::Execute(Vampire* owner, float) {
    if (owner->isAttackAniDone()) {
        owner->changeState(VampireStateWalk::getInstance());
    }
}
