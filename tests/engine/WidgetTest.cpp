/*
 * Drives buttons, groups and lists with touches sent through the real dispatcher, and checks which
 * events their listeners hear. The fixture puts one widget group on a running scene; the tests add
 * widgets to it, touch points on the screen and compare the recorded events. Further tests cover
 * which of several overlapping widgets or layers gets a touch, how a list takes over a drag from
 * the item under the finger, and how list items are inserted and removed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "engine/Button.h"
#include "engine/Layer.h"
#include "engine/ListView.h"
#include "engine/Panel.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "engine/UIGroup.h"

namespace {

using Event = Widget::TouchEventType;

class WidgetTouch : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        runFrames(1);
        group = UIGroup::create();
        scene->addChild(group);
    }

    // A 100 x 40 button centred on the point that records what it hears.
    Button* addButton(Vec2 centre, std::vector<Event>& heard) {
        Button* button = Button::create();
        button->setContentSize(Size(100, 40));
        button->setStateColors({200, 200, 200});
        button->setPosition(centre);
        button->addTouchEventListener([&heard](Ref*, Event type) { heard.push_back(type); });
        group->addWidget(button);
        return button;
    }

    void touch(int id, Vec2 at, TouchPhase phase) { dispatcher()->handleTouch(id, at, phase); }
    void tap(Vec2 at) {
        touch(1, at, TouchPhase::Began);
        touch(1, at, TouchPhase::Ended);
    }
    TouchDispatcher* dispatcher() { return Director::getInstance()->getTouchDispatcher(); }

    Scene* scene = nullptr;
    UIGroup* group = nullptr;
};

// Below the UI: counts the touches that reach it.
class FloorLayer : public Layer {
public:
    static FloorLayer* create() {
        auto* layer = adoptAutoreleased(new FloorLayer());
        layer->init();
        layer->setTouchEnabled(true);
        // A higher number is asked later, so the UI group gets each touch before this layer does.
        layer->setTouchPriority(10);
        return layer;
    }
    bool onTouchBegan(Touch*) override {
        ++touches;
        // Claims whatever arrives; a tap therefore counts once, on its beginning.
        return true;
    }
    int touches = 0;
};

}  // namespace

// Both touches begin on the button and end with the same phase. Lifting at (220, 210) is still
// inside and gives Ended; lifting at (400, 400) gives Canceled, though moves outside are still
// reported.
TEST_F(WidgetTouch, ButtonActsOnEndedOnlyWhenTheFingerLiftsOverIt) {
    std::vector<Event> heard;
    addButton(Vec2(200, 200), heard);
    touch(1, Vec2(210, 205), TouchPhase::Began);
    EXPECT_EQ(heard, std::vector<Event>{Event::Began});
    touch(1, Vec2(220, 210), TouchPhase::Moved);
    touch(1, Vec2(220, 210), TouchPhase::Ended);
    EXPECT_EQ(heard, (std::vector<Event>{Event::Began, Event::Moved, Event::Ended}));

    heard.clear();
    touch(1, Vec2(200, 200), TouchPhase::Began);
    touch(1, Vec2(400, 400), TouchPhase::Moved);
    touch(1, Vec2(400, 400), TouchPhase::Ended);
    EXPECT_EQ(heard, (std::vector<Event>{Event::Began, Event::Moved, Event::Canceled}))
        << "lifting away from the button is no press";
}

TEST_F(WidgetTouch, DisabledUntouchableOrHiddenButtonsDoNotAct) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, because the lambdas below capture nothing.
        void (*change)(Button*);
    };
    const Case cases[] = {
        {"disabled", [](Button* b) { b->setEnabled(false); }},
        {"untouchable", [](Button* b) { b->setTouchEnabled(false); }},
        {"hidden", [](Button* b) { b->setVisible(false); }},
        {"inside a disabled panel",
         [](Button* b) {
             auto* panel = Panel::create();
             b->getParent()->addChild(panel);
             // Holds the button while it has no parent; otherwise leaving the group could destroy
             // it before the panel takes it.
             b->retain();
             b->removeFromParent();
             panel->addChild(b);
             b->release();
             panel->setEnabled(false);
         }},
    };
    for (const Case& c : cases) {
        std::vector<Event> heard;
        Button* button = addButton(Vec2(200, 200), heard);
        c.change(button);
        tap(Vec2(200, 200));
        EXPECT_TRUE(heard.empty()) << c.what;
        // Clears the spot for the next case, and takes the button away before the vector its
        // listener refers to goes out of scope.
        button->removeFromParent();
    }
}

TEST_F(WidgetTouch, DimmedButtonStillActs) {
    std::vector<Event> heard;
    Button* button = addButton(Vec2(200, 200), heard);
    // Changes the look only; setEnabled(false) is what stops a button from acting.
    button->setBright(false);
    tap(Vec2(200, 200));
    EXPECT_EQ(heard, (std::vector<Event>{Event::Began, Event::Ended}));
}

// Swallowing applies only to touches a widget claims. The counts follow from that: 0 after the
// button, 1 after the empty spot, and 2 once swallowing is off and the button's touch goes on to
// the floor.
TEST_F(WidgetTouch, SwallowingGroupKeepsClaimedTouchesFromWhatLiesBeneath) {
    FloorLayer* floor = FloorLayer::create();
    scene->addChild(floor, -1);
    std::vector<Event> heard;
    addButton(Vec2(200, 200), heard);

    tap(Vec2(200, 200));
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(floor->touches, 0) << "the button's touch is swallowed";

    tap(Vec2(600, 400));
    EXPECT_EQ(floor->touches, 1) << "a touch on empty space passes through";

    group->setSwallowsTouches(false);
    tap(Vec2(200, 200));
    EXPECT_EQ(floor->touches, 2);
}

// Two groups have a button over the same point. The group at -5 is asked first and swallows the
// touch, so the other button hears neither its beginning nor its end.
TEST_F(WidgetTouch, GroupPriorityDecidesWhoHearsFirst) {
    std::vector<Event> lowerHeard, upperHeard;
    addButton(Vec2(200, 200), lowerHeard);
    UIGroup* upper = UIGroup::create();
    upper->setTouchPriority(-5);
    scene->addChild(upper);
    Button* top = Button::create();
    top->setContentSize(Size(100, 40));
    top->setPosition(200, 200);
    top->addTouchEventListener([&](Ref*, Event type) { upperHeard.push_back(type); });
    upper->addWidget(top);
    tap(Vec2(200, 200));
    EXPECT_EQ(upperHeard.size(), 2u);
    EXPECT_TRUE(lowerHeard.empty());
}

TEST_F(WidgetTouch, TopmostWidgetGetsTheTouch) {
    std::vector<Event> below, above;
    addButton(Vec2(200, 200), below);
    addButton(Vec2(220, 200), above);
    // The buttons cover x 150 to 250 and x 170 to 270, so 210 lies in both, and the one added
    // later wins.
    tap(Vec2(210, 200));
    EXPECT_TRUE(below.empty());
    EXPECT_EQ(above.size(), 2u);
}

TEST_F(WidgetTouch, ButtonMayRemoveItselfWhenPressed) {
    Button* button = Button::create();
    button->setContentSize(Size(100, 40));
    button->setPosition(200, 200);
    button->addTouchEventListener([](Ref* sender, Event type) {
        // The button leaves the group while it is still delivering its own event, so the delivery
        // must not depend on the group keeping it alive. Waiting for Ended lets the press finish
        // first.
        if (type == Event::Ended) static_cast<Node*>(sender)->removeFromParent();
    });
    group->addWidget(button);
    tap(Vec2(200, 200));
    EXPECT_EQ(group->getChildrenCount(), 0u);
}

TEST_F(WidgetTouch, DraggingAListScrollsItAndCancelsThePressedItem) {
    ListView* list = ListView::create();
    list->setContentSize(Size(200, 100));
    list->setPosition(100, 100);
    std::vector<Event> heard;
    for (int i = 0; i < 5; ++i) {
        Button* item = Button::create();
        item->setContentSize(Size(200, 50));
        item->addTouchEventListener([&heard](Ref*, Event type) { heard.push_back(type); });
        list->pushBackCustomItem(item);
    }
    group->addWidget(list);
    // Five items of 50 make 250 points of content; less the 100 in view, that leaves 150 to
    // scroll.
    EXPECT_FLOAT_EQ(list->getMaxScrollOffset(), 150);

    touch(1, Vec2(150, 150), TouchPhase::Began);
    touch(1, Vec2(150, 160), TouchPhase::Moved);
    touch(1, Vec2(150, 190), TouchPhase::Moved);
    touch(1, Vec2(150, 190), TouchPhase::Ended);
    // The item never hears Moved or Ended: once the list takes the drag, its press is cancelled.
    EXPECT_EQ(heard, (std::vector<Event>{Event::Began, Event::Canceled}));
    // The full way from 150 to 190 counts, including the first small move of 10.
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 40);

    // An item scrolled out of the list's rectangle cannot be pressed through the clip.
    heard.clear();
    // Scrolled by 40, the third item spans y 90 to 140 while the list begins at y 100, so this
    // point is on the item but outside the list.
    tap(Vec2(150, 95));
    EXPECT_TRUE(heard.empty());
}

TEST_F(WidgetTouch, ListInsertsAndRemovesItems) {
    ListView* list = ListView::create();
    list->setContentSize(Size(100, 100));
    std::vector<Widget*> made;
    for (int i = 0; i < 3; ++i) {
        made.push_back(Widget::create());
        made.back()->setContentSize(Size(100, 20));
    }
    list->pushBackCustomItem(made[0]);
    list->pushBackCustomItem(made[1]);
    // Inserting at 0 pushes the two earlier items down by one place, giving 2, 0, 1.
    list->insertCustomItem(made[2], 0);
    EXPECT_EQ(list->getItems(), (std::vector<Widget*>{made[2], made[0], made[1]}));
    // Items stack from the top: the first sits highest.
    EXPECT_GT(list->getItem(0)->getPosition().y, list->getItem(1)->getPosition().y);
    // Index 1 is now made[0], counted in the list's present order and not in the order of
    // creation.
    list->removeItem(1);
    EXPECT_EQ(list->getItems(), (std::vector<Widget*>{made[2], made[1]}));
    list->removeItem(7);  // past the end: nothing happens
    EXPECT_EQ(list->getItems().size(), 2u);
    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
}
