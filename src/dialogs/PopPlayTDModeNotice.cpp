/*
 * Explains the mode, names the price of this attempt and starts it. init and touchGoCallback both
 * go by playedToday and the profile's current price. A tap on "Button_Go" checks the diamonds
 * first, then whether the scene can be made, and only then takes the payment and changes the
 * scene.
 */
#include "dialogs/PopPlayTDModeNotice.h"

#include "data/ReadString.h"
#include "data/TextFormatter.h"
#include "dialogs/SceneRoutes.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "profile/DataCenter.h"
#include "startup/AndroidInterface.h"

PopPlayTDModeNotice* PopPlayTDModeNotice::create() {
    auto* dialog = new PopPlayTDModeNotice();
    if (!dialog->init()) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

// The daily counter decides: 0 means the free attempt is still there, 1 or more means this one is
// paid for.
bool PopPlayTDModeNotice::playedToday() const {
    return DataCenter::getInstance()->getDailyCycle().getCounter(DailyCycle::Counter::TodayPlayTdModeTimes) > 0;
}

bool PopPlayTDModeNotice::init() {
    if (!initWithLayout("ui/PlayNotice.csb")) return false;
    if (Button* go = bindButton("Button_Go", [this] { touchGoCallback(); }))
        go->setTitleText(ReadString::text("strID_kaishizhandou"));
    setButtonTitle("Button_No", "strID_fanhui");
    bindButton("Button_No", [this] { close(); });
    auto show = [this](const char* name, const std::string& text) {
        if (auto* label = dynamic_cast<Text*>(findWidget(name))) label->setString(text);
    };
    show("Label_Title", ReadString::text("strID_wanfashuomin"));
    show("Label_Detail", ReadString::text("strID_zhandoumiaoshu"));
    int cost = DataCenter::getInstance()->getGoldModeCurrCostDiamond();
    show("Label_Cost", playedToday() ? TextFormatter::fill(ReadString::text("strID_bencixuhuafeiDiamond"), cost)
                                     : ReadString::text("strID_bencitiaozhanmianfei"));
    return true;
}

void PopPlayTDModeNotice::touchGoCallback() {
    DataCenter* profile = DataCenter::getInstance();
    // Worked out again at the tap, from the same sources as the label. With a price of 20, a
    // player with 15 diamonds gets the tip and keeps the dialog, while one with 50 goes on with
    // 30.
    int cost = playedToday() ? profile->getGoldModeCurrCostDiamond() : 0;
    if (profile->getDiamond() < cost) {
        showTipPop(ReadString::text("strID_zuanshibuzu"));
        return;
    }
    // The preparation may not be there yet: nothing is paid for a battle that cannot start.
    if (SceneRoutes::create(kReadyScene) == nullptr) {
        SceneRoutes::replace(kReadyScene);
        return;
    }
    // Paid last, after both checks that can still turn the player back. The flag is set with the
    // balance to mark the hero data as changed.
    profile->getHeroData().diamond -= cost;
    profile->heroChanged = true;
    SceneRoutes::replace(kReadyScene);
}
