/*
 * Shows the survive leaderboard and pays out the reward for yesterday's place. Picking a tab
 * clears the list and sends a request; its answer refills the list, updates the player's own line
 * and, for a ranked player, decides whether the reward button opens. Pressing that button sends a
 * second request, and a granted answer stores the date, gives the diamonds, saves the profile and
 * dims the button. The stored date is compared with the one in later list answers, which keeps the
 * button closed once that day's reward is taken.
 */
#include "scenes/ToplistScene.h"

#include <cstdio>

#include "engine/Button.h"
#include "engine/LayoutLoader.h"
#include "engine/ListView.h"
#include "engine/Text.h"
#include "profile/DataCenter.h"
#include "profile/HeroData.h"
#include "scenes/MainScene.h"
#include "scenes/ReadyScene.h"
#include "scenes/TopListAnswer.h"
#include "engine/HttpClient.h"
#include "startup/AndroidInterface.h"
#include "startup/BuildSettings.h"
#include "startup/ServiceRequest.h"

namespace {

// Indexed by the tab's value in init, so the order must follow the Tab enum.
constexpr const char* kTabNames[] = {"Button_Total", "Button_Today", "Button_Yesterday"};

// The rules panel: place texts and the diamonds of each place.
struct RewardLine {
    const char* widget;
    const char* placeKey;
    int diamonds;
};
// Ordered by place, because rewardDiamonds uses place - 1 as the index; the last line also serves
// the lower places that still earn a reward.
constexpr RewardLine kRewardLines[] = {
    {"Label_106_0_0", "strID_diyimin", 30},       {"Label_106_0_1", "strID_diermin", 25},
    {"Label_106_0_2", "strID_disanmin", 20},      {"Label_106_0_2_0", "strID_disimin", 15},
    {"Label_106_0_2_0_0", "strID_diwumin", 10},   {"Label_106_0_2_0_0_1", "strID_diliudaoshimin", 5},
};

struct Caption {
    const char* widget;
    const char* key;
};
constexpr Caption kCaptions[] = {
    {"Label_Title", "strID_guize"},   {"Label_106_0", "strID_jutijiangli"}, {"Label_7", "strID_xiaoqieshi"},
    {"Button_Back", "strID_fanhui"},  {"Button_StartGame", "strID_jinruyouxi"},
    {"Button_Today", "strID_jinri"},  {"Button_Yesterday", "strID_zuori"},
};
// The column heads over the list, in the scene's own "Image_NameBg".
constexpr Caption kColumnHeads[] = {
    {"Label_Name", "strID_yonghumin"}, {"Label_Rank", "strID_paimin"},
    {"Label_Level", "strID_levelword"}, {"Label_Score", "strID_jifen1"},
};

constexpr Color3B kWhite{255, 255, 255};
constexpr int kDiamondReward = 1;  // reward type of the shared vocabulary

// Does nothing when the widget is absent or is not a Text, so a layout without one of the labels
// still works.
void setText(Widget* root, const char* name, const std::string& value) {
    if (auto* text = dynamic_cast<Text*>(seekNodeByName(root, name))) text->setString(value);
}

// The service sends experience, not a level; expToLevel also fills in progress figures, which are
// dropped here.
int levelOf(int exp) {
    int level = 1, levelExp = 0, levelExpNeed = 0;
    expToLevel(exp, &level, &levelExp, &levelExpNeed);
    return level;
}

std::string number(int value) { return std::to_string(value); }

}  // namespace

Scene* ToplistScene::scene() { return sceneWith(create()); }

// Returns an autoreleased layer, or null when init fails; in that case release gives up the
// reference that new created.
ToplistScene* ToplistScene::create() {
    auto* layer = new ToplistScene();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

int ToplistScene::rewardDiamonds(int place) {
    if (place < 1 || place > kRewardedPlaces) return 0;
    size_t line = static_cast<size_t>(place - 1);
    return kRewardLines[line < std::size(kRewardLines) ? line : std::size(kRewardLines) - 1].diamonds;
}

// The device id is escaped so that characters with a meaning in a query cannot split or alter the
// parameters.
std::string ToplistScene::listRequestPath(const std::string& deviceId, int flag) {
    return std::string(ServiceWire::kTopListPath) + "?deviceId=" + HttpClient::escape(deviceId) + "&gameId=" +
           std::to_string(BuildSettings::kGameId) + "&topId=" + ServiceWire::kSurviveTopId + "&flag=" + std::to_string(flag);
}

std::string ToplistScene::rewardRequestPath(const std::string& deviceId) {
    return std::string(ServiceWire::kGetTopListRewardPath) + "?gameId=" + std::to_string(BuildSettings::kGameId) +
           "&deviceId=" + HttpClient::escape(deviceId) + "&topId=" + ServiceWire::kSurviveTopId + "&flag=1";
}

bool ToplistScene::init() {
    if (!initWithLayout("ui/TopListScene.csb")) return false;
    rankList = dynamic_cast<ListView*>(findWidget("ListView_Container"));
    Widget* mine = findWidget("Image_MyInfo");
    // selectTab and appendRow use the list without a null check, so the scene refuses to open
    // without it. The four labels below may be null, and showOwnPlace tests each.
    if (rankList == nullptr || mine == nullptr) return false;
    // The column heads use these same widget names, so the search starts at the player's own panel
    // and not at the whole layout.
    myName = dynamic_cast<Text*>(seekNodeByName(mine, "Label_Name"));
    myRank = dynamic_cast<Text*>(seekNodeByName(mine, "Label_Rank"));
    myLevel = dynamic_cast<Text*>(seekNodeByName(mine, "Label_Level"));
    myScore = dynamic_cast<Text*>(seekNodeByName(mine, "Label_Score"));

    fillRules();
    for (const Caption& caption : kCaptions) setLabel(caption.widget, text(caption.key));
    if (Widget* heads = findWidget("Image_NameBg"))
        for (const Caption& head : kColumnHeads) setText(heads, head.widget, text(head.key));

    bindButton("Button_Back", [] { replaceWith(MainScene::scene()); });
    bindButton("Button_StartGame", [] { replaceWith(ReadyScene::scene()); });
    for (int tab = kTotal; tab <= kYesterday; ++tab) {
        tabs[tab] = findButton(kTabNames[tab]);
        // A missing tab button leaves a null entry, which selectTab skips when it sets the
        // highlights.
        if (tabs[tab] == nullptr) continue;
        tabs[tab]->setTag(tab);
        bindWidget(tabs[tab], [this, tab] { selectTab(tab); });
    }
    getButton = findButton("Button_Get");
    if (getButton != nullptr) {
        getButton->setTitleText(text("strID_yilinqu"));
        bindWidget(getButton, [this] { claimReward(); });
        // Hidden and dimmed until the list says yesterday's place earns a reward.
        getButton->setVisible(false);
        getButton->setBright(false);
        getButton->setTouchEnabled(false);
    }
    return true;
}

void ToplistScene::fillRules() {
    for (const RewardLine& line : kRewardLines) {
        char caption[256];
        // The first line ends in "X30"; a caption longer than the buffer is cut, not overrun.
        std::snprintf(caption, sizeof caption, "%s:%sX%d", text(line.placeKey).c_str(), text("strID_zuanshi").c_str(),
                      line.diamonds);
        setLabel(line.widget, caption);
    }
}

// The first board is opened through selectTab, so the highlight, selectedTab and the request agree
// from the start.
void ToplistScene::onEnterTransitionDidFinish() {
    MenuLayer::onEnterTransitionDidFinish();
    selectTab(kToday);
}

void ToplistScene::selectTab(int tab) {
    selectedTab = tab;
    // The chosen tab is the dimmed one; the others are bright.
    for (int other = kTotal; other <= kYesterday; ++other)
        if (tabs[other] != nullptr) tabs[other]->setBright(other != tab);
    // Cleared before the request goes out, so rows of the previous board do not stay under the new
    // tab while waiting or after a failure.
    rankList->removeAllItems();
    ServiceRequest::Options options;
    options.playerWaits = true;
    options.target = this;
    ServiceRequest::get(
        ServiceRequest::Service::Game, listRequestPath(AndroidInterface::getInstance()->getDeviceID(), tab),
        [this](const ServiceRequest::Answer& answer) { listResponse(answer.succeeded, answer.body); }, options);
}

void ToplistScene::listResponse(bool succeeded, const std::string& body) {
    // The request helper has hidden the spinner and toasted a failure already.
    if (!succeeded) return;
    // The whole answer is parsed before a row is added, so an unreadable one leaves the list as
    // selectTab left it, not half filled.
    std::optional<TopListAnswer> answer = TopListAnswer::parse(body);
    if (!answer) return;
    for (const TopListAnswer::Row& row : answer->rows) appendRow(row.rank, row.name, levelOf(row.exp), row.value);
    showOwnPlace(*answer);
}

void ToplistScene::appendRow(int rank, const std::string& name, int level, int score) {
    Widget* row = LayoutLoader::load("ui/TopItem.csb");
    if (row == nullptr) return;
    Widget* background = seekNodeByName(row, "Image_NameBg");
    // Falls back to searching the whole row when the panel is absent.
    Widget* fields = background != nullptr ? background : row;
    setText(fields, "Label_Rank", number(rank));
    setText(fields, "Label_Name", name);
    setText(fields, "Label_Level", number(level));
    setText(fields, "Label_Score", number(score));
    rankList->pushBackCustomItem(row);
}

// Name and level come from the local profile, rank and score from the answer.
void ToplistScene::showOwnPlace(const TopListAnswer& answer) {
    DataCenter* profile = DataCenter::getInstance();
    const HeroData& hero = profile->getHeroData();
    if (myName != nullptr) myName->setString(hero.name);
    if (myLevel != nullptr) myLevel->setString(number(hero.rank));
    // A player without a rank gets fixed texts and leaves here, so the stored survive data and the
    // reward button stay as they were.
    if (!answer.myRank) {
        if (myRank != nullptr) myRank->setString("1000+");
        if (myScore != nullptr) myScore->setString("0");
        return;
    }
    if (myRank != nullptr) myRank->setString(number(*answer.myRank));
    if (myScore != nullptr) myScore->setString(number(answer.myValue));
    profile->updateHeroSurviveData(*answer.myRank, answer.myValue);
    showRewardButton(answer);
}

// Opens the button for places 1 to kRewardedPlaces unless the reward is already taken: place 3
// with a new date opens it, place 11 returns with the button unchanged.
void ToplistScene::showRewardButton(const TopListAnswer& answer) {
    if (getButton == nullptr || !answer.yesterdayRank) return;
    int place = *answer.yesterdayRank;
    if (place < 1 || place > kRewardedPlaces) return;
    const HeroData& hero = DataCenter::getInstance()->getHeroData();
    // The stored date came from an earlier reward answer. An answer without today's date is not
    // compared, so it cannot pass for a claimed day.
    if (!answer.todayStr.empty() && answer.todayStr == hero.lastGetYesterdayRewardDateStr) {
        dimRewardButton();
        return;
    }
    getButton->setVisible(true);
    getButton->setBright(true);
    getButton->setTouchEnabled(true);
    // A button the player may still press says so.
    getButton->setTitleText(text("strID_linqu"));
    getButton->setTag(place);
}

// The closed state, used both for a reward found already taken and right after a claim. The button
// stays visible, and claimReward refuses while touch is off. Needs a non-null getButton.
void ToplistScene::dimRewardButton() {
    getButton->setVisible(true);
    getButton->setBright(false);
    getButton->setTouchEnabled(false);
    getButton->setTitleText(text("strID_yilinqu"));
    getButton->setTitleColor(kWhite);
}

void ToplistScene::claimReward() {
    // The touch flag is what says a claim is open, so a direct call is held to the same rule as a
    // press.
    if (getButton == nullptr || !getButton->isTouchEnabled()) return;
    ServiceRequest::Options options;
    options.playerWaits = true;
    options.target = this;
    ServiceRequest::get(
        ServiceRequest::Service::Game, rewardRequestPath(AndroidInterface::getInstance()->getDeviceID()),
        [this](const ServiceRequest::Answer& answer) { rewardResponse(answer.succeeded, answer.body); }, options);
}

void ToplistScene::rewardResponse(bool succeeded, const std::string& body) {
    if (!succeeded) return;
    std::optional<TopListRewardAnswer> answer = TopListRewardAnswer::parse(body);
    AndroidInterface* host = AndroidInterface::getInstance();
    // Unlike a list answer, an unreadable reward answer is toasted, since the player pressed for
    // it.
    if (!answer) {
        host->showToast(host->localText(ServiceRequest::kFailedTextKey).c_str());
        return;
    }
    // A refusal stores nothing and leaves the button as it is, so the player can press again.
    if (!answer->granted) {
        host->showToast(answer->message.c_str());
        return;
    }
    DataCenter* profile = DataCenter::getInstance();
    profile->setLastGetYesterdayRewardStr(answer->date);
    // The answer's code is read as the place: 1 gives 30 diamonds, while 11 gives 0 and skips the
    // gift, though the date is still kept.
    int diamonds = rewardDiamonds(answer->code);
    if (diamonds > 0) {
        profile->giveItemByReward(kDiamondReward, diamonds);
        profile->heroChanged = true;
        host->showGetItemPop(kDiamondReward, diamonds);
    }
    // Saved after both changes, so one save holds the claim date and the diamonds together.
    profile->saveHeroData(true);
    dimRewardButton();
}
