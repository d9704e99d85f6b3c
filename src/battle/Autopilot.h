#pragma once

#include "battle/StickDriver.h"
#include "engine/Node.h"

class GameBot;
class GameScene;
class Widget;

// The built-in player of --autoplay. It steers the hero through the same controls as a finger:
// keeps away from the nearest threats while staying inside the map and within its gun's range of
// them, takes gold and power-ups when nothing is close, uses a medical kit below 30 % HP and a
// grenade into a crowd, holds fire (or aims at the nearest enemy in the TD mode) and switches guns
// when the current one is spent. Dialogs are answered by touching their buttons: help pages and
// guides are read, trial guns taken, a relive given up unless it is free, a pause resumed.
class Autopilot : public Node {
public:
    static constexpr float kThinkInterval = 0.1f;
    static constexpr float kDialogReadSeconds = 0.5f;
    static constexpr float kMedkitHpRate = 0.3f;
    static constexpr int kCrowdSize = 4;
    static constexpr float kCrowdRadius = 160.0f;
    static constexpr float kSafeDistance = 260.0f;
    static constexpr float kWallMargin = 180.0f;
    static constexpr float kItemCooldown = 2.0f;
    // Touch id of the autopilot's finger on dialog buttons.
    static constexpr int kTouchId = 90;

    static Autopilot* create(GameScene* scene);

    void update(float dt) override;

private:
    explicit Autopilot(GameScene* scene);
    // True when a dialog is open (and was answered once it had been read).
    bool answerDialogs(float dt);
    void fly();
    void useItems(const GameBot* nearest, int crowd);
    Vec2 steering(const GameBot* nearest, float range);
    // A tap on the widget, as a finger would do it.
    static void tap(Widget* widget);

    GameScene* scene;
    StickDriver move;
    StickDriver shoot;
    float thinkTimer = 0;
    float dialogTimer = 0;
    float itemTimer = 0;
    float strafeSign = 1;
    float strafeTimer = 0;
};
