#pragma once

#include <functional>
#include <vector>

#include "scenes/MenuLayer.h"

class Scene;
class Widget;

// Closes every battle: turns the battle's statistics into experience, stars, fragments and saved
// progress, uploads a survive score, uses up the fullscreen item, shows the results and leads on
// to the next level, a retry, the armory or back. Everything it awards is written in init.
class ResultScene : public MenuLayer {
public:
    static constexpr float kStarScaleStart = 3.0f;

    // What a battle's result awarded (for the command line's summary).
    struct Awards {
        int stars = 0;
        bool firstClear = false;
    };
    // The scene for a battle that ended with outcome (1 won, 0 otherwise).
    static Scene* scene(int outcome);
    static ResultScene* create(int outcome);

    // When a result is heard of: its awards are written (the end of init), then it is on the screen
    // with its buttons (after the star animation of a campaign win), where a headless run ends.
    enum class Stage { Written, Settled };
    static void setListener(std::function<void(const ResultScene&, Stage)> listener);

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void keyBackClicked() override {}

    void showStars();
    void showNextGateOpen();

    void touchNext();
    void touchRestart();
    void touchBack();
    void touchWeapon();

    int getOutcome() const { return outcome; }
    int getStarCount() const { return starCount; }
    const Awards& getAwards() const { return awards; }
    bool isSettled() const { return settled; }

private:
    explicit ResultScene(int outcome) : outcome(outcome) {}

    bool isLevelMode() const;
    void showBattleTime();
    void prepareByMode();
    void prepareLevelResult();
    void awardGunPieces();
    void awardStars();
    void bookResults();
    void advanceProgress();
    void bookSurviveScore(int score);
    void startStarAnimation();
    void settleWhenReady();
    // Disables the button when it is ready to act: each acts once.
    bool takeButton(const char* name);

    int outcome;
    int starCount = 0;
    std::vector<Widget*> earnedStarSlots;
    bool hasNextLevel = false;
    bool entered = false;
    bool buttonsShown = false;
    bool settled = false;
    Awards awards;
};
