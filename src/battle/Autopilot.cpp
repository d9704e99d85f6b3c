/*
 * Plays a battle unattended. Each update first deals with an open dialog; with none open, it
 * decides at most once per think interval how to move, shoot and use items. Dialogs are answered
 * with synthetic touches, while movement and fire go through two StickDriver objects that are
 * released whenever a dialog is open or the HUD is blocked. Separate timers pace decisions, dialog
 * reading and item use, so none of the three holds back another's clock.
 */
#include "battle/Autopilot.h"

#include <algorithm>
#include <limits>

#include "battle/ControlLayer.h"
#include "battle/GameScene.h"
#include "battle/GameWorld.h"
#include "profile/DataCenter.h"
#include "engine/Director.h"
#include "engine/Widget.h"

namespace {

constexpr int kGrenadeItem = 1;
constexpr int kMedkitItem = 3;

// The dialogs in the order they are answered (the topmost first) and the button that answers each;
// a relive is taken when it is free, otherwise given up.
struct DialogAnswer {
    // Looked up among the scene's direct children.
    int tag;
    // Tried in order until one is usable; nullptr ends the list early.
    const char* buttons[2];
};
constexpr DialogAnswer kDialogAnswers[] = {
    {GameScene::kReliveTag, {"Button_Free", "Button_No"}},
    {GameScene::kHelperTag, {"Iknow_Btn", nullptr}},
    {GameScene::kItemGuideTag, {"Iknow_Btn", nullptr}},
    {GameScene::kTempUseTag, {"Button_Yes", nullptr}},
    {GameScene::kPauseTag, {"Button_Resume", nullptr}},
};

// A button counts only if it and each node above it are visible. For the relive dialog this lets a
// hidden or disabled Button_Free fall through to Button_No.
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
    // Counted before the dialog check, so the item cooldown keeps running while a dialog is open;
    // the think timer stands still.
    itemTimer -= dt;
    if (answerDialogs(dt)) return;
    thinkTimer -= dt;
    if (thinkTimer > 0) return;
    thinkTimer = kThinkInterval;
    fly();
}

// Handles only the first dialog found in table order. Both sticks are let go at once, but the
// button is touched only after dialogs have been open for kDialogReadSeconds.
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
                // Starting over gives the next dialog, or this one if it stays open, its full
                // reading time.
                dialogTimer = 0;
                break;
            }
        }
        // Reached even when no button was usable: the battle stays untouched and, as the timer was
        // not reset, the search is repeated on the next update.
        return true;
    }
    dialogTimer = 0;
    return false;
}

void Autopilot::tap(Widget* widget) {
    Size size = widget->getContentSize();
    Vec2 centre = widget->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    // Both phases use the same id and point within one call, so no finger is left down.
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
    // The nearest enemy counts itself, being at distance 0 from itself, so a crowd of kCrowdSize 4
    // means it and three others within kCrowdRadius.
    int crowd = 0;
    if (nearest != nullptr) {
        for (const GameBot* enemy : world->getEnemies())
            if (isAlive(enemy) && enemy->getPosition().distance(nearest->getPosition()) < kCrowdRadius) ++crowd;
    }
    const GunData& gun = DataCenter::getInstance()->getCurrSlotGunDataInGame();
    float range = gun.range > 0 ? static_cast<float>(gun.range) : 300.0f;

    // The cast keeps the fraction, and max() guards against dividing by zero.
    float hpRate = static_cast<float>(hero->getHp()) / std::max(1, hero->getHeroData().getMaxHp());
    // Range and HP rate were copied above, so a kit or gun change made here affects the planner
    // only from the next decision on.
    useItems(nearest, crowd);
    move.push(planner.plan(*world, range, hpRate));

    if (scene->getShootControl()->getShootMode()) {
        shoot.hold(true);
    } else if (nearest != nullptr && nearestDistance < range * 1.1f) {
        // Aiming starts a tenth beyond the range: with the fallback of 300, at distances below
        // about 330.
        shoot.push((nearest->getPosition() - here).normalized());
    } else {
        shoot.release();
    }
}

// Does at most one thing per call, in order of urgency: heal, throw a grenade, change guns.
void Autopilot::useItems(const GameBot* nearest, int crowd) {
    if (itemTimer > 0) return;
    DataCenter* data = DataCenter::getInstance();
    Hero* hero = scene->getWorld()->getHero();
    // A kit is used as soon as all it heals fits in what is missing: held back longer, a rush that
    // bursts for more than what is left ends the battle with kits unused.
    const int missingHp = hero->getHeroData().getMaxHp() - hero->getHp();
    // For a kit, the damage field is the HP it restores. With 500 maximum HP and a kit of 200, it
    // is used at 300 HP or less.
    if (missingHp >= data->getItemData(kMedkitItem).damage && data->getOwnItems(kMedkitItem) > 0) {
        scene->touchUseItem(kMedkitItem);
        itemTimer = kItemCooldown;
        return;
    }
    if (nearest != nullptr && crowd >= kCrowdSize && data->getOwnItems(kGrenadeItem) > 0 &&
        hero->getPosition().distance(nearest->getPosition()) < kGrenadeDistance) {
        scene->touchUseItem(kGrenadeItem);
        itemTimer = kItemCooldown;
        return;
    }
    // A gun with nothing left to load gives way to the next one. Unlimited ammunition never refills a
    // trial gun: an empty one is spent whatever else is owned.
    const bool onTrialGun = data->getHeroData().currSlotId == DataCenter::kTrialSlot;
    bool spent = data->getCurrSlotGunRemainClipsInGame() <= 0 && data->getCurrSlotGunDataInGame().buyClipNum > 0 &&
                 (onTrialGun || (!data->hasUnlimitedAmmo() && data->getCurrSlotOwnClips() <= 0));
    // The starting pistol (whose rounds are never sold) waits until no other gun has any left.
    bool onPistol = data->getCurrSlotGunDataInGame().buyClipNum <= 0;
    // The hasLoadedGun() condition keeps a hero with only the pistol loaded from changing guns
    // over and over.
    if ((spent || (onPistol && hasLoadedGun())) && !data->isOnlyOneGunArmed()) {
        scene->touchRightGun();
        itemTimer = kItemCooldown / 2;
    }
}

bool Autopilot::hasLoadedGun() {
    const DataCenter* data = DataCenter::getInstance();
    // The trial slot is left out, and empty slots give nullptr. With unlimited ammunition, owning
    // a gun that sells clips is enough.
    for (int slot = 1; slot < DataCenter::kTrialSlot; ++slot) {
        const GunData* gun = data->getSlotGun(slot);
        if (gun != nullptr && gun->buyClipNum > 0 && (data->hasUnlimitedAmmo() || data->getGunBullets(gun->id) > 0))
            return true;
    }
    return false;
}
