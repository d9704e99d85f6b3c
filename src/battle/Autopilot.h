#pragma once

#include "battle/EvasionPlanner.h"
#include "battle/StickDriver.h"
#include "engine/Node.h"

class GameBot;
class GameScene;
class Widget;

// The built-in player of --autoplay. It steers the hero through the same controls as a finger, where
// its EvasionPlanner says (away from the crowd, clear of the edges, round the map, to gold and
// power-ups when nothing is close), uses a medical kit once all it heals is missing and a grenade
// into a crowd, holds fire (or aims at the nearest enemy in the TD mode), takes up a better armed gun than the
// starting pistol and switches guns when the current one is spent. Dialogs are answered by touching their buttons: help pages and
// guides are read, trial guns taken, a relive given up unless it is free, a pause resumed.
class Autopilot : public Node {
public:
    static constexpr float kThinkInterval = 0.1f;
    static constexpr float kDialogReadSeconds = 0.5f;
    static constexpr int kCrowdSize = 4;
    static constexpr float kCrowdRadius = 160.0f;
    // A grenade is thrown only at a crowd whose nearest member is this close.
    static constexpr float kGrenadeDistance = 390.0f;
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
    // Some armed gun besides the starting pistol has rounds.
    static bool hasLoadedGun();
    // A tap on the widget, as a finger would do it.
    static void tap(Widget* widget);

    GameScene* scene;
    StickDriver move;
    StickDriver shoot;
    EvasionPlanner planner;
    float thinkTimer = 0;
    float dialogTimer = 0;
    float itemTimer = 0;
};
