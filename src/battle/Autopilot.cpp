#include "battle/Autopilot.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "battle/ControlLayer.h"
#include "battle/GameScene.h"
#include "battle/GameWorld.h"
#include "battle/Prop.h"
#include "profile/DataCenter.h"
#include "engine/Director.h"
#include "engine/Widget.h"

namespace {

constexpr int kGrenadeItem = 1;
constexpr int kMedkitItem = 3;

// The dialogs in the order they are answered (the topmost first) and the button that answers each;
// a relive is taken when it is free, otherwise given up.
struct DialogAnswer {
    int tag;
    const char* buttons[2];
};
constexpr DialogAnswer kDialogAnswers[] = {
    {GameScene::kReliveTag, {"Button_Free", "Button_No"}},
    {GameScene::kHelperTag, {"Iknow_Btn", nullptr}},
    {GameScene::kItemGuideTag, {"Iknow_Btn", nullptr}},
    {GameScene::kTempUseTag, {"Button_Yes", nullptr}},
    {GameScene::kPauseTag, {"Button_Resume", nullptr}},
};

bool isUsable(const Widget* widget) {
    for (const Node* node = widget; node != nullptr; node = node->getParent())
        if (!node->isVisible()) return false;
    return widget->isTouchEnabled() && widget->isEnabled();
}

bool isAlive(const GameBot* bot) { return bot != nullptr && bot->isVisible() && bot->getHp() > 0; }

}  // namespace

Autopilot* Autopilot::create(GameScene* scene) {
    auto* pilot = new Autopilot(scene);
    pilot->autorelease();
    pilot->scheduleUpdate();
    return pilot;
}

Autopilot::Autopilot(GameScene* scene)
    : scene(scene),
      move(scene->getMoveControl(), scene->getWorld()),
      shoot(scene->getShootControl(), scene->getWorld()) {}

void Autopilot::update(float dt) {
    itemTimer -= dt;
    strafeTimer -= dt;
    if (answerDialogs(dt)) return;
    thinkTimer -= dt;
    if (thinkTimer > 0) return;
    thinkTimer = kThinkInterval;
    fly();
}

bool Autopilot::answerDialogs(float dt) {
    for (const DialogAnswer& answer : kDialogAnswers) {
        Node* dialog = scene->getChildByTag(answer.tag);
        if (dialog == nullptr) continue;
        move.release();
        shoot.release();
        dialogTimer += dt;
        if (dialogTimer < kDialogReadSeconds) return true;
        for (const char* name : answer.buttons) {
            if (name == nullptr) break;
            Widget* button = seekNodeByName(dialog, name);
            if (button != nullptr && isUsable(button)) {
                tap(button);
                dialogTimer = 0;
                break;
            }
        }
        return true;
    }
    dialogTimer = 0;
    return false;
}

void Autopilot::tap(Widget* widget) {
    Size size = widget->getContentSize();
    Vec2 centre = widget->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
    touches->handleTouch(kTouchId, centre, TouchPhase::Began);
    touches->handleTouch(kTouchId, centre, TouchPhase::Ended);
}

void Autopilot::fly() {
    GameWorld* world = scene->getWorld();
    Hero* hero = world->getHero();
    if (scene->isHudBlocked() || hero == nullptr) {
        move.release();
        shoot.release();
        return;
    }
    Vec2 here = hero->getPosition();
    const GameBot* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (const GameBot* enemy : world->getEnemies()) {
        if (!isAlive(enemy)) continue;
        float distance = here.distance(enemy->getPosition());
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = enemy;
        }
    }
    int crowd = 0;
    if (nearest != nullptr) {
        for (const GameBot* enemy : world->getEnemies())
            if (isAlive(enemy) && enemy->getPosition().distance(nearest->getPosition()) < kCrowdRadius) ++crowd;
    }
    const GunData& gun = DataCenter::getInstance()->getCurrSlotGunDataInGame();
    float range = gun.range > 0 ? static_cast<float>(gun.range) : 300.0f;

    useItems(nearest, crowd);
    move.push(steering(nearest, range));

    if (scene->getShootControl()->getShootMode()) {
        shoot.hold(true);
    } else if (nearest != nullptr && nearestDistance < range * 1.1f) {
        shoot.push((nearest->getPosition() - here).normalized());
    } else {
        shoot.release();
    }
}

void Autopilot::useItems(const GameBot* nearest, int crowd) {
    if (itemTimer > 0) return;
    DataCenter* data = DataCenter::getInstance();
    Hero* hero = scene->getWorld()->getHero();
    float hpRate = static_cast<float>(hero->getHp()) / std::max(1, hero->getHeroData().getMaxHp());
    if (hpRate < kMedkitHpRate && data->getOwnItems(kMedkitItem) > 0) {
        scene->touchUseItem(kMedkitItem);
        itemTimer = kItemCooldown;
        return;
    }
    if (nearest != nullptr && crowd >= kCrowdSize && data->getOwnItems(kGrenadeItem) > 0 &&
        hero->getPosition().distance(nearest->getPosition()) < kSafeDistance * 1.5f) {
        scene->touchUseItem(kGrenadeItem);
        itemTimer = kItemCooldown;
        return;
    }
    // A gun with nothing left to load gives way to the next one.
    bool spent = data->getCurrSlotGunRemainClipsInGame() <= 0 && data->getCurrSlotGunDataInGame().buyClipNum > 0 &&
                 !data->hasUnlimitedAmmo() &&
                 (data->getHeroData().currSlotId == DataCenter::kTrialSlot || data->getCurrSlotOwnClips() <= 0);
    if (spent && !data->isOnlyOneGunArmed()) {
        scene->touchRightGun();
        itemTimer = kItemCooldown / 2;
    }
}

Vec2 Autopilot::steering(const GameBot* nearest, float range) {
    GameWorld* world = scene->getWorld();
    Vec2 here = world->getHero()->getPosition();
    Size map = world->getMapSize();
    Vec2 force;
    // Every enemy close by pushes, the closer the harder.
    float fleeRadius = std::max(kSafeDistance, range * 0.7f);
    for (const GameBot* enemy : world->getEnemies()) {
        if (!isAlive(enemy)) continue;
        Vec2 away = here - enemy->getPosition();
        float distance = away.length();
        if (distance < 1 || distance > fleeRadius) continue;
        float push = 1.0f - distance / fleeRadius;
        force += away / distance * (push * push * 4.0f);
    }
    // Walls push back into the map.
    auto wall = [](float position, float length) {
        if (position < kWallMargin) return (kWallMargin - position) / kWallMargin * 3.0f;
        if (position > length - kWallMargin) return -(position - (length - kWallMargin)) / kWallMargin * 3.0f;
        return 0.0f;
    };
    force += Vec2(wall(here.x, map.width), wall(here.y, map.height));

    float nearestDistance = nearest ? here.distance(nearest->getPosition()) : std::numeric_limits<float>::max();
    if (nearestDistance > kSafeDistance) {
        // Safe: pick up what lies around, or close in to get the nearest enemy within range.
        const Prop* closestProp = nullptr;
        float propDistance = 700.0f;
        for (const Prop* prop : world->getProps()) {
            if (prop == nullptr || !prop->isVisible()) continue;
            float distance = here.distance(prop->getPosition());
            if (distance < propDistance) {
                propDistance = distance;
                closestProp = prop;
            }
        }
        if (closestProp != nullptr) {
            force += (closestProp->getPosition() - here).normalized() * 1.5f;
        } else if (nearest != nullptr && nearestDistance > range * 0.8f) {
            force += (nearest->getPosition() - here).normalized();
        }
    } else if (nearest != nullptr) {
        // Close: circle around the threat instead of backing into a corner.
        Vec2 toward = (nearest->getPosition() - here).normalized();
        force += Vec2(-toward.y, toward.x) * strafeSign;
    }
    // Now and then the circling turns the other way, so the hero does not run into the same corner.
    if (strafeTimer <= 0) {
        strafeTimer = 3.0f;
        strafeSign = (lrand48() % 2) ? 1.0f : -1.0f;
    }
    return force.length() < 0.15f ? Vec2() : force.normalized();
}
