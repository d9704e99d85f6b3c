/*
 * Shows the gift for one star count and pays it out. init looks up the row for the current season
 * and count, lays out the rewards it holds and sets the button by what RewardClaims and the user
 * data say. claim then pays through RewardClaims, shows each reward paid, closes the dialog and
 * tells the handler. The season is read once in init, so the gift claimed is of the season shown,
 * even if the profile's changes meanwhile.
 */
#include "dialogs/PopStarReward.h"

#include "combat/AudioPlayer.h"
#include "data/ReadString.h"
#include "data/TextFormatter.h"
#include "dialogs/PopStarRewardHandler.h"
#include "dialogs/RewardIcons.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Text.h"
#include "profile/DataCenter.h"
#include "profile/RewardClaims.h"
#include "startup/AndroidInterface.h"

namespace {

constexpr const char* kOpenBoxSound = "audio/open_box.mp3";
constexpr float kCentreX = 175;
constexpr float kRewardSpacing = 95;

struct RewardWidgets {
    const char* image;
    const char* amount;
};

// Entry i belongs to reward i of the row; init walks both with the same index.
constexpr RewardWidgets kRewardWidgets[] = {{"Prop_Img01", "Num01"}, {"Prop_Img02", "Num02"}, {"Prop_Img03", "Num03"}};

}  // namespace

PopStarReward* PopStarReward::create(int stars) {
    auto* dialog = new PopStarReward(stars);
    if (!dialog->init()) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool PopStarReward::init() {
    RewardIcons::load();
    if (!initWithLayout(kLayout)) return false;
    DataCenter* profile = DataCenter::getInstance();
    season = profile->currSeason;
    bindButton("Button_Close", [this] { close(); });
    if (auto* tip = dynamic_cast<Text*>(findWidget("RewardUI_Star_Txt01")))
        tip->setString(TextFormatter::fill(ReadString::text("strID_seasonStarRewardTip"), stars));

    // Stays at its defaults if the season or the star count has no entry.
    StarRewards row;
    auto seasonRow = profile->getStarRewards().find(season);
    if (seasonRow != profile->getStarRewards().end()) {
        auto found = seasonRow->second.find(stars);
        if (found != seasonRow->second.end()) row = found->second;
    }
    const Reward rewards[] = {{row.itemId1, row.num1}, {row.itemId2, row.num2}, {row.itemId3, row.num3}};
    int shownCount = 0;
    // Counted ahead of the layout loop, since the place of the first reward already depends on how
    // many there are. Type 0 marks an empty slot.
    for (const Reward& reward : rewards) shownCount += reward.type != 0 ? 1 : 0;
    int place = 0;
    for (int i = 0; i < 3; ++i) {
        auto* image = dynamic_cast<ImageView*>(findWidget(kRewardWidgets[i].image));
        auto* amount = dynamic_cast<Text*>(findWidget(kRewardWidgets[i].amount));
        bool shown = rewards[i].type != 0;
        if (image != nullptr) {
            if (shown) RewardIcons::show(image, rewards[i].type);
            image->setVisible(shown);
        }
        if (amount != nullptr) {
            amount->setString(RewardIcons::amountText(rewards[i].num));
            amount->setVisible(shown);
        }
        // An empty slot takes no place, so the rewards after it close the gap. Around 175 with a
        // spacing of 95, one reward sits at 175, two at 127.5 and 222.5, three at 80, 175 and 270.
        if (!shown) continue;
        // The rewards there are sit side by side in the middle of the dialog.
        float x = kCentreX + (static_cast<float>(place++) - (shownCount - 1) / 2.0f) * kRewardSpacing;
        if (image != nullptr) image->setPositionX(x);
        if (amount != nullptr) amount->setPositionX(x);
    }

    if (Button* get = bindButton("Get_Btn", [this] { claim(); })) {
        UserData* claims = profile->getUserData();
        bool claimed = claims != nullptr && claims->isStarRewardGot(season, stars);
        // Decides whether the button is lit and can be touched; the title depends on claimed
        // alone. A gift not yet earned therefore has a dimmed button with the ordinary claim
        // title.
        bool claimable = RewardClaims::canClaimStarReward(season, stars);
        get->setBright(claimable);
        get->setTouchEnabled(claimable);
        if (claimed) get->setTitleText(ReadString::text("strID_yilinqu"));
        else get->setTitleText(ReadString::text("strID_linqu"));
    }
    return true;
}

// The popups come from the list claimStarReward returns, not from the row shown, so an empty list
// shows none. The dialog closes and the handler is told in either case.
void PopStarReward::claim() {
    AudioPlayer::getInstance()->playEffect(kOpenBoxSound);
    // Each gift shows what it paid, like every other payout of the game.
    for (const Reward& paid : RewardClaims::claimStarReward(season, stars))
        AndroidInterface::getInstance()->showGetItemPop(paid.type, paid.num);
    PopStarRewardHandler* told = handler;
    close();
    if (told != nullptr) told->OnCloseStarRewardPop();
}
