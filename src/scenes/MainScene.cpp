/*
 * Builds the main menu from a layout and lays a three-button carousel of game modes over it. Taps
 * on a side button turn the carousel, a tap on the middle one enters its mode, and the remaining
 * buttons open dialogs or push other scenes. The carousel's places are kept in UserData, so they
 * survive a change of scene. onEnter refreshes balances, marks and carousel; when the transition
 * has finished, the carousel accepts taps and the daily sign-in is checked by asking a service for
 * the date. Dialogs are told apart by tag, and some report back through this scene as their
 * handler.
 */
#include "scenes/MainScene.h"

#include <cstdio>
#include <cstdlib>

#include "battle/HudAnchors.h"
#include "combat/AudioPlayer.h"
#include "data/ReadString.h"
#include "data/TextFormatter.h"
#include "dialogs/PopAbout.h"
#include "dialogs/PopDailyMission.h"
#include "dialogs/PopDailyReward.h"
#include "dialogs/PopOnline.h"
#include "dialogs/PopNotice.h"
#include "dialogs/PopPlayTDModeNotice.h"
#include "dialogs/SceneRoutes.h"
#include "engine/Armature.h"
#include "engine/Button.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayoutLoader.h"
#include "engine/LoadingBar.h"
#include "engine/MoveTo.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/ScaleTo.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Touch.h"
#include "engine/UIGroup.h"
#include "engine/VisibleRect.h"
#include "profile/DataCenter.h"
#include "scenes/LogoScene.h"
#include "startup/AndroidInterface.h"
#include "startup/ServiceRequest.h"
#include "startup/TalkingDataHelper.h"
#include "wire/ServiceWire.h"

namespace {

// Behind every dialog (the dialog frame takes priority 0).
constexpr int kWidgetPriority = 1;
// Behind the layout's widgets, so a button lying over the carousel gets the touch first.
constexpr int kCarouselPriority = 2;

// The tables of looks and of memory are both indexed by int(mode), so their entries must stay in
// the order of Mode.
struct CarouselLook {
    const char* upFrame;
    const char* lockedFrame;  // empty: never locked
    const char* titleKey;
    Color3B titleColor;
    const char* subtitleKey;
    Color3B subtitleColor;
    int startIndex;
};

// By MainScene::Mode.
const CarouselLook kCarouselLooks[] = {
    {"MainUI_Mode03_Btn_Up.png", "MainUI_Mode03_Btn_None.png", "strID_wanjiazhengba", {255, 68, 12},
     "strID_zhengdangzuiqiangwangzhe", {255, 140, 105}, 0},
    {"MainUI_Mode01_Btn_Up.png", "", "strID_jindianmoshi", {61, 212, 255}, "strID_tiaozhanfengfuguanka",
     {185, 238, 255}, 1},
    {"MainUI_Mode02_Btn_Up.png", "MainUI_Mode02_Btn_None.png", "strID_zhengfengduomiao", {255, 236, 0},
     "strID_huoqudaliangjinbi", {247, 255, 155}, 2},
};

// What each position index gives a button after a turn: z-order and scale.
struct Placing {
    int zOrder;
    float scale;
};
// The start layout and the anticlockwise turn; the clockwise turn leaves the middle at 1.0.
const Placing kStartPlacing[] = {{2, 0.8f}, {3, 1.05f}, {4, 0.8f}};
// After this turn index 0 holds the button that wrapped round from index 2. Its z-order of 2 is
// the lowest, so it slides behind the other two; the anticlockwise table mirrors this with index
// 2.
const Placing kClockwisePlacing[] = {{2, 0.8f}, {3, 1.0f}, {4, 0.8f}};
const Placing kAnticlockwisePlacing[] = {{4, 0.8f}, {3, 1.05f}, {2, 0.8f}};

// Where UserData keeps each button during the run.
struct CarouselMemory {
    // Member pointers let one save and one restore routine serve three buttons whose accessors in
    // UserData have different names.
    int (UserData::*index)() const;
    void (UserData::*setIndex)(int);
    Vec2 (UserData::*point)() const;
    void (UserData::*setPoint)(const Vec2&);
    int (UserData::*zOrder)() const;
    void (UserData::*setZOrder)(int);
    float (UserData::*scale)() const;
    void (UserData::*setScale)(float);
};
const CarouselMemory kCarouselMemory[] = {
    {&UserData::getButtonTopListRecoveryPosIndex, &UserData::setButtonTopListRecoveryPosIndex,
     &UserData::getButtonTopListRecoverPoint, &UserData::setButtonTopListRecoverPoint,
     &UserData::getButtonTopListRecoveryZorder, &UserData::setButtonTopListRecoveryZorder,
     &UserData::getButtonTopListRecoveryScale, &UserData::setButtonTopListRecoveryScale},
    {&UserData::getButtonStartRecoveryPosIndex, &UserData::setButtonStartRecoveryPosIndex,
     &UserData::getButtonStartRecoverPoint, &UserData::setButtonStartRecoverPoint,
     &UserData::getButtonStartRecoveryZorder, &UserData::setButtonStartRecoveryZorder,
     &UserData::getButtonStartRecoveryScale, &UserData::setButtonStartRecoveryScale},
    {&UserData::getButtontTDRecoveryPosIndex, &UserData::setButtontTDRecoveryPosIndex,
     &UserData::getButtonTDRecoverPoint, &UserData::setButtonTDRecoverPoint,
     &UserData::getButtonTDRecoveryZorder, &UserData::setButtonTDRecoveryZorder,
     &UserData::getButtonTDRecoveryScale, &UserData::setButtonTDRecoveryScale},
};

// Labels that only show a localised text.
struct TitledWidget {
    const char* widget;
    const char* label;  // empty: the widget is a button and takes the title itself
    const char* textKey;
};
// For an entry with a label, that label is sought inside the named widget, not in the whole
// layout.
const TitledWidget kTitles[] = {
    {"Button_Expert", "", "strID_zhuanjiamoshi"},    {"Button_Armory", "Label_37", "strID_wuqiku"},
    {"Button_Shop", "Label_36", "strID_shangcheng"},   {"Button_Mission", "Label_39", "strID_meirirenwu"},
    {"Button_Achievement", "Label_38", "strID_chengjiu"}, {"Button_Daily_0", "Label_11", "strID_meiriqiandao"},
    {"Button_About_0", "Label_12", "strID_guanyu"},
};

// Scenes pushed over the menu and popped back.
struct PushedScene {
    const char* widget;
    const char* scene;
};
// The scene names go to SceneRoutes::push as they stand. The gold display leads to the same shop
// as the shop button.
const PushedScene kPushedScenes[] = {
    {"Button_Armory", "WeaponScene"},
    {"Button_Shop", "ShopScene"},
    {"Image_GoldBg", "ShopScene"},
    {"Button_Lucky", "LuckyScene"},
};

void playClick() { AudioPlayer::getInstance()->playEffect(MainScene::kClickSound); }

// Does nothing when the name is not found or is not a Text, so a layout without one of the labels
// still works.
void setText(Widget* root, const char* name, const std::string& text) {
    if (auto* label = dynamic_cast<Text*>(seekNodeByName(root, name))) label->setString(text);
}

std::string localText(const char* key) { return ReadString::text(key); }

}  // namespace

Scene* MainScene::scene() {
    MainScene* layer = create();
    if (layer == nullptr) return nullptr;
    Scene* scene = Scene::create();
    scene->addChild(layer);
    return scene;
}

MainScene* MainScene::create() {
    auto* layer = new MainScene();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// The places are 160 apart and measured from the right edge: index 0 lies 388 left of it, index 1,
// the middle, 228 and index 2 68.
Vec2 MainScene::carouselPoint(int index) {
    float right = VisibleRect::right().x;
    return Vec2(right - 228 + 160 * float(index - 1), Director::getInstance()->getWinSize().height / 2 + 20);
}

// The order matters. The atlas must be there before the carousel makes sprites from frame names,
// and updateInfo sets frames on those sprites without a null check, so it has to follow
// buildCarousel. Without the layout there is no menu and init fails.
bool MainScene::init() {
    if (!Layer::init()) return false;
    // Opened straight from the command line the logo has not loaded the atlas.
    LogoScene::loadSpriteFrames();
    group_ = UIGroup::create();
    group_->setTouchPriority(kWidgetPriority);
    root_ = LayoutLoader::load("ui/MainMenu.csb");
    if (root_ == nullptr) return false;
    group_->addWidget(root_);
    HudAnchors::apply(root_);
    addChild(group_);
    // The carousel stands in for the layout's own mode buttons.
    for (const char* name : {"Button_Start", "Button_Toplist", "Button_TD"}) {
        // Hidden and deaf to touches, so that they cannot answer in place of the carousel sprites.
        if (Widget* widget = seekNodeByName(root_, name)) {
            widget->setVisible(false);
            widget->setTouchEnabled(false);
        }
    }
    hookButtons();
    if (Widget* lucky = seekNodeByName(root_, "Button_Lucky")) {
        // Dims and lights the button every 0.3 seconds for as long as the menu exists, one full
        // flash in 0.6 seconds.
        lucky->runAction(RepeatForever::create(Sequence::create(
            DelayTime::create(0.3f), CallFunc::create([lucky] { lucky->setBright(false); }), DelayTime::create(0.3f),
            CallFunc::create([lucky] { lucky->setBright(true); }))));
    }
    buildCarousel();
    addHero();
    setKeypadEnabled(true);
    setTouchPriority(kCarouselPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    updateInfo();
    // Called once by hand because the first scheduled tick comes a second later, and until then
    // the button would show the layout's own text.
    updateOnlineCountdown(0);
    schedule([this](float dt) { updateOnlineCountdown(dt); }, 1.0f, "onlineCountdown");
    return true;
}

void MainScene::hookButtons() {
    for (const TitledWidget& titled : kTitles) {
        Widget* widget = seekNodeByName(root_, titled.widget);
        if (widget == nullptr) continue;
        std::string text = localText(titled.textKey);
        // An empty label name means that the button carries the title itself.
        if (*titled.label == '\0') {
            if (auto* button = dynamic_cast<Button*>(widget)) button->setTitleText(text);
        } else {
            setText(widget, titled.label, text);
        }
    }
    // Gives a widget its action if the layout has it. The action runs when the touch ends on the
    // widget; other touch events are ignored, and the click sound comes first, so the actions need
    // not play it.
    auto bind = [this](const char* name, std::function<void()> action) {
        Widget* widget = seekNodeByName(root_, name);
        if (widget == nullptr) return;
        widget->setTouchEnabled(true);
        widget->addTouchEventListener([action = std::move(action)](Ref*, Widget::TouchEventType type) {
            if (type != Widget::TouchEventType::Ended) return;
            playClick();
            action();
        });
    };
    bind("Button_Expert", [this] { touchExpert(); });
    // Captures the scene name, a pointer to a string literal, and not the loop's reference.
    for (const PushedScene& pushed : kPushedScenes) bind(pushed.widget, [scene = pushed.scene] { SceneRoutes::push(scene); });
    bind("Button_Mission", [this] {
        // The mark goes out on opening. Closing the dialog runs updateMarks, which lights it again
        // if a finished mission is still unclaimed.
        if (Widget* mark = seekNodeByName(seekNodeByName(root_, "Button_Mission"), "Image_red")) mark->setVisible(false);
        openMissions(1, kMissionTag);
    });
    bind("Button_Achievement", [this] {
        openMissions(2, kAchievementTag);
    });
    bind("Button_Online", [this] {
        PopOnline* online = PopOnline::create();
        if (online != nullptr) online->setHandler(this);
        PopDialog::show(this, online, VisibleRect::center() - Vec2(225, 140), kOnlineTag);
    });
    bind("Button_Daily_0", [this] { checkDailyReward(true); });
    bind("Button_About_0", [this] {
        // A second press while the dialog is open closes it.
        if (getChildByTag(kAboutTag) != nullptr) {
            removeChildByTag(kAboutTag);
            return;
        }
        PopDialog::show(this, PopAbout::create(), VisibleRect::center() - Vec2(175, 90), kAboutTag);
    });
    bind("Button_ChangeName", [this] { startRenaming(DataCenter::getInstance()->getHeroData().name); });
}

void MainScene::startRenaming(const std::string& currentName) {
    // The menu lets go of the callback when it leaves the stage, so it never outlives the menu.
    AndroidInterface::getInstance()->changeName([this] { onChangeName(); }, currentName);
}

// Runs when the platform's name entry reports back, and also from touchEvent when a player with
// the default name wants the top list. An empty or default name opens the entry again with an
// empty field, so the question returns until a real name is set.
void MainScene::onChangeName() {
    const std::string& name = DataCenter::getInstance()->getHeroData().name;
    if (!name.empty() && name != kDefaultName) updateInfo();
    else startRenaming("");
}

void MainScene::addHero() {
    Widget* stand = seekNodeByName(root_, "Image_bg");
    Armature* hero = Armature::create("plists/HeroAni.csb");
    // The figure is decoration: without its stand or its animation the menu simply goes without
    // it.
    if (stand == nullptr || hero == nullptr) return;
    hero->setName("HeroAni");
    hero->setAnchorPoint(Vec2(0.5f, 0));
    hero->setPosition(Vec2());
    hero->playWithIndex(0);
    stand->addChild(hero);
}

// Creates the sprites with their captions, gives them a layout and hands over to restoreCarousel
// to place them. On the first visit the start layout is saved first, so that restoring has
// something to read.
void MainScene::buildCarousel() {
    for (int i = 0; i < 3; ++i) {
        const CarouselLook& look = kCarouselLooks[i];
        CarouselButton& button = carousel_[i];
        button.mode = static_cast<Mode>(i);
        button.sprite = Sprite::createWithSpriteFrameName(look.upFrame);
        // An empty sprite stands in for a missing frame, because the code that turns, places and
        // hit-tests the carousel uses the pointer unchecked.
        if (button.sprite == nullptr) button.sprite = Sprite::create();
        struct Caption {
            const char* key;
            float size;
            Vec2 at;
            Color3B colour;
        };
        for (const Caption& caption : {Caption{look.titleKey, 20, Vec2(90, 35), look.titleColor},
                                       Caption{look.subtitleKey, 13, Vec2(90, 15), look.subtitleColor}}) {
            Label* label = Label::create(localText(caption.key), "fonts/WenQuanYiMicroHei.ttc", caption.size);
            label->setPosition(caption.at);
            label->setColor(caption.colour);
            button.sprite->addChild(label);
        }
        addChild(button.sprite);
    }
    UserData* memory = DataCenter::getInstance()->getUserData();
    // An index of -1 means nothing has been saved yet. One button can speak for three because the
    // start layout saves them together.
    bool saved = memory != nullptr && (memory->*kCarouselMemory[1].index)() != -1;
    if (!saved) {
        for (CarouselButton& button : carousel_) {
            button.index = kCarouselLooks[int(button.mode)].startIndex;
            button.zOrder = kStartPlacing[button.index].zOrder;
            button.scale = kStartPlacing[button.index].scale;
            button.sprite->setPosition(carouselPoint(button.index));
            saveCarouselButton(button);
        }
    }
    restoreCarousel();
}

// Puts the buttons where they last came to rest. Running turns are stopped first, or a leftover
// move would carry a button away from the place just set.
void MainScene::restoreCarousel() {
    UserData* memory = DataCenter::getInstance()->getUserData();
    for (CarouselButton& button : carousel_) {
        // Without user data the buttons keep the values they already hold, which on the first call
        // are those of the start layout.
        if (memory != nullptr) {
            const CarouselMemory& kept = kCarouselMemory[int(button.mode)];
            button.index = (memory->*kept.index)();
            button.zOrder = (memory->*kept.zOrder)();
            button.scale = (memory->*kept.scale)();
        }
        // The point follows the index, so a window of another shape still gets a tidy carousel.
        button.sprite->stopAllActions();
        button.sprite->setPosition(carouselPoint(button.index));
        button.sprite->setScale(button.scale);
        reorderChild(button.sprite, button.zOrder);
    }
}

// Called when a button rests, not while it moves, so a turn cut short leaves the places from
// before it. Does nothing without user data.
void MainScene::saveCarouselButton(const CarouselButton& button) const {
    UserData* memory = DataCenter::getInstance()->getUserData();
    if (memory == nullptr) return;
    const CarouselMemory& kept = kCarouselMemory[int(button.mode)];
    (memory->*kept.setIndex)(button.index);
    (memory->*kept.setPoint)(carouselPoint(button.index));
    (memory->*kept.setZOrder)(button.zOrder);
    (memory->*kept.setScale)(button.scale);
}

// False from the start of a turn until the last of the buttons has reached its place.
bool MainScene::allArrived() const {
    for (const CarouselButton& button : carousel_)
        if (!button.arrived) return false;
    return true;
}

// Index 1 is the middle. A turn gives the buttons different places as long as they began in
// different ones, so one match is enough.
MainScene::CarouselButton* MainScene::middleButton() {
    for (CarouselButton& button : carousel_)
        if (button.index == 1) return &button;
    return nullptr;
}

void MainScene::updateGameDataClockWise() { turn(1); }

void MainScene::updateGameDataAntiClockWise() { turn(2); }

// step 1: clockwise, step 2: anticlockwise.
void MainScene::turn(int step) {
    // Step 1 takes the places 0, 1, 2 to 1, 2, 0, and step 2 takes them to 2, 0, 1. Two steps
    // forward are one step back in a ring of three, which avoids a negative remainder.
    const Placing* placing = step == 1 ? kClockwisePlacing : kAnticlockwisePlacing;
    for (CarouselButton& button : carousel_) {
        button.index = (button.index + step) % 3;
        button.zOrder = placing[button.index].zOrder;
        button.scale = placing[button.index].scale;
        // Cleared before the move and set again by the callback at its end. Meanwhile onTouchEnded
        // ignores taps, so a second turn cannot start on top of the first.
        button.arrived = false;
        reorderChild(button.sprite, button.zOrder);
        CarouselButton* moving = &button;
        button.sprite->runAction(Sequence::create(
            Spawn::create(ScaleTo::create(kTurnSeconds, button.scale), MoveTo::create(kTurnSeconds, carouselPoint(button.index))),
            CallFunc::create([this, moving] {
                moving->arrived = true;
                saveCarouselButton(*moving);
            })));
    }
}

// Claims the touch when it falls on a button as drawn, with its scale and even in mid-turn. Other
// touches are left for whatever lies behind.
bool MainScene::onTouchBegan(Touch* touch) {
    for (const CarouselButton& button : carousel_)
        if (button.sprite->getBoundingBox().containsPoint(touch->getLocation())) return true;
    return false;
}

// Looks at the point where the finger lifts, not where it went down. The hit areas are the
// unscaled sprite sizes around the resting places; where two overlap, the earlier entry of
// carousel_ wins, whatever its z-order.
void MainScene::onTouchEnded(Touch* touch) {
    if (!allArrived()) return;
    Vec2 point = touch->getLocation();
    for (const CarouselButton& button : carousel_) {
        Size size = button.sprite->getContentSize();
        Vec2 centre = carouselPoint(button.index);
        Rect place(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
        if (!place.containsPoint(point)) continue;
        // The tapped side button moves to the middle: from index 0 by a clockwise turn, since (0 +
        // 1) % 3 is 1, and from index 2 by the other, since (2 + 2) % 3 is 1.
        if (button.index == 0) updateGameDataClockWise();
        else if (button.index == 2) updateGameDataAntiClockWise();
        else touchEvent();
        playClick();
        return;
    }
}

void MainScene::showNotice(const std::string& text) {
    // Takes an older notice away first, so repeated taps do not pile them up.
    removeChildByTag(kNoticeTag);
    PopDialog::show(this, PopNotice::create(text, 0), VisibleRect::center() - Vec2(175, 30), kNoticeTag);
}

// Enters the mode in the middle of the carousel. The top list and TD need the rank kModesOpenRank,
// the same bound by which updateInfo shows their locked frames, while the campaign has no
// condition. currMode is set before the scene changes, so the next scene can tell which mode was
// chosen.
void MainScene::touchEvent() {
    CarouselButton* middle = middleButton();
    if (middle == nullptr) return;
    DataCenter* profile = DataCenter::getInstance();
    HeroData& hero = profile->getHeroData();
    switch (middle->mode) {
        case Mode::Campaign:
            profile->currMode = 1;
            SceneRoutes::replace("LevelScene");
            return;
        case Mode::TopList:
            if (hero.rank < kModesOpenRank) {
                showNotice(TextFormatter::fill(localText("strID_dengjikaiqiwanjiazhenba"), kModesOpenRank));
            } else if (hero.name == kDefaultName) {
                onChangeName();
            } else {
                profile->currMode = 3;
                SceneRoutes::replace("ToplistScene");
            }
            return;
        case Mode::TD:
            if (hero.rank < kModesOpenRank) {
                showNotice(TextFormatter::fill(localText("strID_dengjikaiqizhenfenduomiao"), kModesOpenRank));
                return;
            }
            // The mode is stored here, but the scene stays: a dialog is opened over the menu
            // instead.
            profile->currMode = 5;
            removeChildByTag(kTdNoticeTag);
            PopDialog::show(this, PopPlayTDModeNotice::create(), VisibleRect::center() - Vec2(225, 100), kTdNoticeTag);
            return;
    }
}

void MainScene::touchExpert() {
    DataCenter* profile = DataCenter::getInstance();
    // Expert opens from season 2 on; before that the tap gives a notice. It shares LevelScene with
    // the campaign, and currMode tells the two apart.
    if (profile->getHeroData().season > 1) {
        profile->currMode = 2;
        SceneRoutes::replace("LevelScene");
        return;
    }
    showNotice(localText("strID_tongguojindianmoshionetoeigntkaiqi"));
}

void MainScene::updateInfo() {
    DataCenter* profile = DataCenter::getInstance();
    HeroData& hero = profile->getHeroData();
    // Comes first because the rank, the experience labels, the bar and the locks below are read
    // from the hero after it.
    hero.updateRank();
    setText(root_, "Label_Diamond", std::to_string(profile->getDiamond()));
    setText(root_, "Label_Gold", std::to_string(profile->getGold()));
    setText(root_, "Label_Rank", std::to_string(hero.rank));
    setText(root_, "Label_Exp", std::to_string(hero.rankExp) + "/" + std::to_string(hero.rankExpNeed));
    if (auto* bar = dynamic_cast<LoadingBar*>(seekNodeByName(root_, "MainUI_Exp_Prog")))
        bar->setPercent(hero.rankExpNeed > 0 ? 100.0f * float(hero.rankExp) / float(hero.rankExpNeed) : 0);
    setText(root_, "Label_Name", hero.name);
    bool locked = hero.rank < kModesOpenRank;
    for (CarouselButton& button : carousel_) {
        const CarouselLook& look = kCarouselLooks[int(button.mode)];
        // An empty locked frame keeps the campaign button open at low rank. The frame is chosen
        // again at each call, so reaching the rank unlocks the others.
        bool showLocked = locked && *look.lockedFrame != '\0';
        button.sprite->setSpriteFrame(showLocked ? look.lockedFrame : look.upFrame);
    }
}

// Lights the red marks: for missions (kind 1) and achievements (kind 2) when something is
// completed but not claimed, and for the lucky draw while the day's first draw, the free one, is
// unused.
void MainScene::updateMarks() {
    DataCenter* profile = DataCenter::getInstance();
    auto anyUnclaimed = [profile](int kind, const std::map<int, DailyMissionData>& missions) {
        for (const auto& [id, mission] : missions)
            if (profile->isCompleteMission(kind, id) && !profile->isGotMissionReward(kind, id)) return true;
        return false;
    };
    struct Mark {
        const char* button;
        bool shown;
    };
    bool noLuckyToday = profile->getDailyCycle().getCounter(DailyCycle::Counter::TodayPlayLuckyTimes) == 0;
    for (const Mark& mark : {Mark{"Button_Mission", anyUnclaimed(1, profile->getDailyMissions())},
                             Mark{"Button_Achievement", anyUnclaimed(2, profile->getAchievements())},
                             Mark{"Button_Lucky", noLuckyToday}}) {
        if (Widget* red = seekNodeByName(seekNodeByName(root_, mark.button), "Image_red")) red->setVisible(mark.shown);
    }
}

// The kind picks daily missions or achievements for the same dialog. Setting this scene as handler
// is what brings onDailyMissionPopClosed back when it closes.
void MainScene::openMissions(int kind, int tag) {
    PopDailyMission* missions = PopDailyMission::create(kind);
    if (missions != nullptr) missions->setHandler(this);
    PopDialog::show(this, missions, VisibleRect::center() - Vec2(260, 175), tag);
}

void MainScene::onDailyMissionPopClosed() {
    // Rewards claimed in the dialog can change the balances as well as the marks.
    updateInfo();
    updateMarks();
}

// Runs once a second and works everything out from the profile, ignoring the elapsed time it is
// given. It counts down to the first unclaimed reward of ids 1 to 5, so after a claim the next
// tick moves on to the following one.
void MainScene::updateOnlineCountdown(float) {
    DataCenter* profile = DataCenter::getInstance();
    Widget* button = seekNodeByName(root_, "Button_Online");
    if (button == nullptr) return;
    Widget* icon = seekNodeByName(button, "Image_online");
    UserData* claims = profile->getUserData();
    const OnlineReward* next = nullptr;
    for (int id = 1; id <= 5 && next == nullptr; ++id) {
        auto found = profile->getOnlineRewards().find(id);
        // Ids without an entry are passed over, and without user data no reward counts as claimed.
        if (found != profile->getOnlineRewards().end() && (claims == nullptr || !claims->isOnlineRewardGot(id)))
            next = &found->second;
    }
    // With nothing left to claim the button disappears and stops taking touches.
    if (next == nullptr) {
        button->setVisible(false);
        button->setTouchEnabled(false);
        return;
    }
    button->setVisible(true);
    button->setTouchEnabled(true);
    int online = static_cast<int>(profile->getOnlineSeconds());
    int due = next->minute * 60;
    char text[16];
    if (online < due) {
        // A reward due after 5 minutes with 130 seconds online leaves 300 - 130 = 170 seconds,
        // shown as "02:50".
        int left = due - online;
        std::snprintf(text, sizeof text, "%02d:%02d", left / 60, left % 60);
        if (icon != nullptr) icon->setVisible(false);
    } else {
        std::snprintf(text, sizeof text, "00:00");
        if (icon != nullptr) {
            icon->setVisible(true);
            // Started once and remembered, because this branch runs again each second and every
            // further action would add to the spin. Hiding the icon does not stop the action, so
            // the flag stays set for the next reward.
            if (!onlineSpinning_) icon->runAction(RepeatForever::create(RotateBy::create(1.0f, 180)));
            onlineSpinning_ = true;
        }
    }
    setText(button, "Label_41", text);
}

// Starts the sign-in check. The button forces it, so the dialog opens even after today's claim;
// the automatic check on entry ends here if the claim is known.
void MainScene::checkDailyReward(bool force) {
    // Kept in a member because the answer arrives later, when showDailyPop needs to know who
    // asked.
    forceDaily_ = force;
    if (!force && DataCenter::getInstance()->isGetTodayDailyAward()) return;
    ServiceRequest::Options options;
    options.playerWaits = true;
    options.target = this;
    ServiceRequest::get(ServiceRequest::Service::Date, ServiceWire::kGetDatePath,
                        [this](const ServiceRequest::Answer& answer) { dateResponse(answer.succeeded, answer.body); },
                        options);
}

// Expects the digits of year, month and day without separators: "20240315" becomes 2024, 3 and 15.
// Text that is not a number reads as 0.
DailyCycle::Date MainScene::readDateAnswer(const std::string& body) {
    auto field = [&body](size_t start, size_t length) {
        // A field that begins past the end is 0, so "202403" gives day 0. The test is also needed
        // because substr throws when the start lies beyond the string.
        if (start >= body.size()) return 0;
        return std::atoi(body.substr(start, length).c_str());
    };
    return DailyCycle::Date{field(0, 4), field(4, 2), field(6, 2)};
}

// The spinner and the failure toast are the request's own; this keeps the date and asks for the sign-in.
void MainScene::dateResponse(bool succeeded, const std::string& body) {
    if (!succeeded) return;
    DailyCycle::Date today = readDateAnswer(body);
    // The date has to be set before showDailyPop, which asks again whether today's reward is
    // claimed.
    DataCenter::getInstance()->setToday(today.year, today.month, today.day);
    showDailyPop();
}

void MainScene::showDailyPop() {
    // Repeats the test from checkDailyReward, because the answer has set the date in the meantime.
    if (!forceDaily_ && DataCenter::getInstance()->isGetTodayDailyAward()) return;
    PopDailyReward* daily = PopDailyReward::create();
    if (daily != nullptr) daily->setHandler(this);
    PopDialog::show(this, daily, VisibleRect::center() - Vec2(250, 140), kDailyTag);
}

void MainScene::keyBackClicked() {
    playClick();
    AndroidInterface::getInstance()->exitGame();
}

// Also runs when a pushed scene such as the shop is popped, so purchases show up at once and an
// interrupted turn is tidied.
void MainScene::onEnter() {
    Layer::onEnter();
    updateInfo();
    updateMarks();
    restoreCarousel();
}

void MainScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    DataCenter* profile = DataCenter::getInstance();
    if (StatData* statistics = profile->getStatData()) statistics->uploadData();
    // restoreCarousel stops unfinished turns together with the callbacks that set these flags.
    // Without this line such a button would stay unarrived, and onTouchEnded would ignore taps
    // from then on.
    for (CarouselButton& button : carousel_) button.arrived = true;
    checkDailyReward(false);
    profile->saveStatisticsData();
    TalkingDataHelper::getInstance()->updateAccount();
}

void MainScene::onExit() {
    // The rename callback holds a pointer to this scene, so it is dropped before the scene goes.
    AndroidInterface::getInstance()->releaseRenameCallback();
    DataCenter::getInstance()->saveStatisticsData();
    Layer::onExit();
}
