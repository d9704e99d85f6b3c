/*
 * Gives menu tests a desktop host, the scene table and helpers that open a scene, find its widgets
 * and touch them. Touches pass through the real dispatcher at a widget's world position, so
 * whatever lies on top can take them as in play. Some helpers let a frame pass and others do not,
 * which decides whether a test must step before it checks. SetUp installs the host in the shared
 * AndroidInterface, which owns it; the fixture only borrows the pointer.
 */
#pragma once

#include <string>

#include <vector>

#include "battle/BattleFixture.h"
#include "dialogs/PopGetItem.h"
#include "engine/Button.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Text.h"
#include "dialogs/TipDialogue.h"
#include "engine/Touch.h"
#include "engine/Widget.h"
#include "host/DesktopHost.h"
#include "scenes/SceneTable.h"
#include "startup/AndroidInterface.h"

// Menu scenes on the real engine, tables and layouts, with the desktop host, the game's toast and its
// got-item pop-up; touched as a finger would.
class MenuFixture : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        auto desktop = std::make_unique<DesktopHost>();
        // Taken before the move, since desktop is empty afterwards.
        host = desktop.get();
        AndroidInterface::getInstance()->setHost(std::move(desktop));
        TipDialogue::registerAsToast();
        PopGetItem::registerAsGetItemPop();
        SceneTable::install();
        // Counted last, so that misses during the set-up above are not charged to the test.
        missesBefore = SpriteFrameCache::getInstance()->getMissCount();
    }
    void TearDown() override {
        AndroidInterface::getInstance()->setGetItemPopHandler(nullptr);
        BattleFixture::TearDown();
        // Replaces the test's host only after the base has been torn down. This leaves the host
        // member dangling, so nothing may use it later.
        AndroidInterface::getInstance()->setHost(std::make_unique<DesktopHost>());
    }

    // The named scene running, its entry finished.
    Scene* open(const std::string& name) {
        Scene* made = SceneTable::create(name);
        // ASSERT_NE cannot be used in a function that returns a value, hence the soft check
        // followed by a return of null.
        EXPECT_NE(made, nullptr) << name;
        if (made == nullptr) return nullptr;
        Director::getInstance()->runWithScene(made);
        stepFrames(1);
        return made;
    }

    static Vec2 centreOf(const Node* node) {
        Size size = node->getContentSize();
        // The centre is taken in the node's own space and then converted, so the position of its
        // parents is included.
        return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    }

    // Sends both phases at one point and steps no frame. A test can pass another last phase to end
    // the touch differently.
    static void touch(Vec2 point, TouchPhase last = TouchPhase::Ended) {
        TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
        touches->handleTouch(3, point, TouchPhase::Began);
        touches->handleTouch(3, point, last);
    }

    static void tap(Node* root, const std::string& widget) {
        Widget* found = seekNodeByName(root, widget);
        // This leaves only tap(), not the calling test, which goes on after a missing widget.
        // Unlike the overload for a widget, this one steps no frame.
        ASSERT_NE(found, nullptr) << widget;
        touch(centreOf(found));
    }

    static const std::string& lastTip() { return AndroidInterface::getInstance()->getLastTip(); }

    // The first child of the running scene of the given layer type.
    template <class SceneLayer>
    static SceneLayer* running() {
        Scene* scene = Director::getInstance()->getRunningScene();
        if (scene == nullptr) return nullptr;
        // Looks at direct children only, so a layer nested deeper is not found.
        for (Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<SceneLayer*>(child)) return layer;
        return nullptr;
    }

    // A plain scene to put dialogs on.
    Scene* runEmptyScene() {
        // Sets the inherited scene member, as runScene() does; open() leaves it alone.
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        stepFrames(1);
        return scene;
    }

    void runScene(Scene* shown) {
        ASSERT_NE(shown, nullptr);
        scene = shown;
        Director::getInstance()->runWithScene(shown);
        stepFrames(1);
    }

    // Touches the widget's centre and lets a frame pass.
    static void tap(Widget* widget) {
        ASSERT_NE(widget, nullptr);
        touch(centreOf(widget));
        stepFrames(1);
    }

    static Widget* find(Node* root, const std::string& name) { return seekNodeByName(root, name); }
    // For names that occur more than once: the search starts inside the named parent. Null if
    // either is missing.
    static Widget* find(Node* root, const std::string& parent, const std::string& name) {
        Widget* outer = seekNodeByName(root, parent);
        return outer ? seekNodeByName(outer, name) : nullptr;
    }

    static std::string textOf(Widget* widget) {
        // A null widget fails both casts and gives the placeholder text, so a comparison fails
        // without a crash.
        if (auto* text = dynamic_cast<Text*>(widget)) return text->getString();
        if (auto* button = dynamic_cast<Button*>(widget)) return button->getTitleText();
        return "<not a text>";
    }

    // A button the player can press: shown bright and taking touches.
    static bool isActive(Widget* widget) { return widget && widget->isTouchEnabled() && widget->isBright(); }

    // The got-item pop-ups on the running scene, newest last.
    static std::vector<PopGetItem*> gotItemPops() {
        std::vector<PopGetItem*> found;
        Scene* running = Director::getInstance()->getRunningScene();
        if (running == nullptr) return found;
        for (Node* child : running->getChildren())
            if (auto* pop = dynamic_cast<PopGetItem*>(child)) found.push_back(pop);
        return found;
    }

    // The cache keeps a running total, so the difference gives the frames looked up in vain since
    // SetUp.
    int newFrameMisses() const { return SpriteFrameCache::getInstance()->getMissCount() - missesBefore; }

    DesktopHost* host = nullptr;
    int missesBefore = 0;
};
