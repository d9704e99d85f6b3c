#pragma once

#include <gtest/gtest.h>

#include <string>

#include "battle/BattleFixture.h"
#include "dialogs/PopDialog.h"
#include "dialogs/PopGetItem.h"
#include "engine/Button.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Text.h"
#include "engine/TouchDispatcher.h"
#include "engine/Widget.h"
#include "startup/AndroidInterface.h"

// Menu scenes and dialogs on the real engine, the shipped resources and a new player's profile in a
// fresh save directory, touched as a finger would. The got-item pop-up is registered as in the game.
class MenuFixture : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        PopGetItem::registerAsGetItemPop();
        missesBefore = SpriteFrameCache::getInstance()->getMissCount();
    }

    void TearDown() override {
        AndroidInterface::getInstance()->setGetItemPopHandler(nullptr);
        BattleFixture::TearDown();
    }

    // A plain scene to put dialogs on.
    Scene* runEmptyScene() {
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

    static Vec2 centreOf(const Widget* widget) {
        Size size = widget->getContentSize();
        return widget->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    }

    static void touch(Vec2 point) {
        TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
        touches->handleTouch(7, point, TouchPhase::Began);
        touches->handleTouch(7, point, TouchPhase::Ended);
        stepFrames(1);
    }

    static void tap(Widget* widget) {
        ASSERT_NE(widget, nullptr);
        touch(centreOf(widget));
    }

    static Widget* find(Node* root, const std::string& name) { return seekNodeByName(root, name); }
    static Widget* find(Node* root, const std::string& parent, const std::string& name) {
        Widget* outer = seekNodeByName(root, parent);
        return outer ? seekNodeByName(outer, name) : nullptr;
    }

    static std::string textOf(Widget* widget) {
        if (auto* text = dynamic_cast<Text*>(widget)) return text->getString();
        if (auto* button = dynamic_cast<Button*>(widget)) return button->getTitleText();
        return "<not a text>";
    }

    // A button the player can press: shown bright and taking touches.
    static bool isActive(Widget* widget) { return widget && widget->isTouchEnabled() && widget->isBright(); }

    // The got-item pop-ups on the running scene, newest last.
    std::vector<PopGetItem*> gotItemPops() const {
        std::vector<PopGetItem*> found;
        Scene* running = Director::getInstance()->getRunningScene();
        if (running == nullptr) return found;
        for (Node* child : running->getChildren())
            if (auto* pop = dynamic_cast<PopGetItem*>(child)) found.push_back(pop);
        return found;
    }

    int newFrameMisses() const { return SpriteFrameCache::getInstance()->getMissCount() - missesBefore; }

    int missesBefore = 0;
};
