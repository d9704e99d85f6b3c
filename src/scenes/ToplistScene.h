#pragma once

#include <string>

#include "scenes/MenuLayer.h"
#include "wire/ServiceWire.h"

class Button;
class ListView;
class Scene;
class Text;
struct TopListAnswer;
struct TopListRewardAnswer;

// The survive leaderboard: all time, today and yesterday from the leaderboard service, the player's
// own place under the list, and the claim of yesterday's reward for places 1 to 10.
class ToplistScene : public MenuLayer {
public:
    static constexpr int kRewardedPlaces = 10;
    // A tab's tag is the board's flag in the request.
    enum Tab { kTotal = ServiceWire::kTotalBoard, kToday = ServiceWire::kTodayBoard, kYesterday = ServiceWire::kYesterdayBoard };

    static Scene* scene();
    static ToplistScene* create();

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void keyBackClicked() override {}

    void selectTab(int tab);
    void claimReward();

    // The answers as they arrive (the request handlers call these).
    void listResponse(bool succeeded, const std::string& body);
    void rewardResponse(bool succeeded, const std::string& body);

    // Diamonds for a place of yesterday's ranking, as the rules panel promises; 0 off the top ten.
    static int rewardDiamonds(int place);
    static std::string listRequestPath(const std::string& deviceId, int flag);
    static std::string rewardRequestPath(const std::string& deviceId);

    ListView* getRankList() const { return rankList; }
    int getSelectedTab() const { return selectedTab; }
    Button* getGetButton() const { return getButton; }

private:
    ToplistScene() = default;

    void fillRules();
    void appendRow(int rank, const std::string& name, int level, int score);
    void showOwnPlace(const TopListAnswer& answer);
    void showRewardButton(const TopListAnswer& answer);
    void dimRewardButton();

    ListView* rankList = nullptr;
    Text* myName = nullptr;
    Text* myRank = nullptr;
    Text* myLevel = nullptr;
    Text* myScore = nullptr;
    Button* tabs[3] = {};
    int selectedTab = kToday;
    Button* getButton = nullptr;
};
