#pragma once

#include <array>
#include <string>

#include "dialogs/PopDailyMissionHandler.h"
#include "dialogs/UpdateGoldHandler.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "profile/DailyCycle.h"

class Sprite;
class UIGroup;
class Widget;

// The hub between battles: the player's name, rank, experience, gold and diamonds, the carousel of
// the three modes (the middle one starts its mode), and the doors to the armory, the exchange, the
// lucky draw, missions, achievements, online rewards, the daily sign-in and the about dialog. On
// arrival it uploads statistics and asks the date service for the sign-in.
class MainScene : public Layer, public UpdateGoldHandler, public PopDailyMissionHandler {
public:
    static constexpr int kAboutTag = 1002;
    static constexpr int kNoticeTag = 1003;
    static constexpr int kDailyTag = 1008;
    static constexpr int kMissionTag = 1009;
    static constexpr int kAchievementTag = 1010;
    static constexpr int kTdNoticeTag = 1011;
    static constexpr int kOnlineTag = 1013;
    static constexpr int kModesOpenRank = 5;
    static constexpr float kTurnSeconds = 0.2f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr const char* kClickSound = "audio/ui_click.mp3";
    static constexpr const char* kDefaultName = "UserName";

    // The carousel's three buttons; each sits at a position index 0 (left), 1 (middle), 2 (right).
    enum class Mode { TopList, Campaign, TD };
    struct CarouselButton {
        Mode mode;
        Sprite* sprite = nullptr;
        int index = 0;
        int zOrder = 0;
        float scale = 1;
        bool arrived = true;
    };

    static Scene* scene();
    static MainScene* create();

    void updateInfo();
    // The reward dialogs' handler operation.
    void OnUpdateGold() override { updateInfo(); }
    void onDailyMissionPopClosed() override;
    void onChangeName();
    void checkDailyReward(bool force);
    void showDailyPop();
    void dateResponse(bool succeeded, const std::string& body);
    // Year, month and day from the first eight characters of a date answer; what is missing reads 0.
    static DailyCycle::Date readDateAnswer(const std::string& body);

    void updateGameDataClockWise();
    void updateGameDataAntiClockWise();
    // Starts the mode of the middle button.
    void touchEvent();
    void touchExpert();

    bool onTouchBegan(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void keyBackClicked() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    const CarouselButton& getCarouselButton(Mode mode) const { return carousel_[static_cast<int>(mode)]; }
    // Where position index 0, 1 or 2 puts a button.
    static Vec2 carouselPoint(int index);
    Widget* getRoot() const { return root_; }

private:
    // The missions (kind 1) or achievements (kind 2) dialog under its tag.
    void openMissions(int kind, int tag);
    MainScene() = default;
    bool init() override;
    void hookButtons();
    void addHero();
    void buildCarousel();
    void restoreCarousel();
    void saveCarouselButton(const CarouselButton& button) const;
    void turn(int step);
    bool allArrived() const;
    CarouselButton* middleButton();
    void updateMarks();
    void updateOnlineCountdown(float dt);
    void showNotice(const std::string& text);
    void startRenaming(const std::string& currentName);

    UIGroup* group_ = nullptr;
    Widget* root_ = nullptr;
    std::array<CarouselButton, 3> carousel_{};
    bool forceDaily_ = false;
    bool onlineSpinning_ = false;
};
