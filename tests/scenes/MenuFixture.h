#pragma once

#include <string>

#include "battle/BattleFixture.h"
#include "dialogs/TipDialogue.h"
#include "engine/Touch.h"
#include "engine/Widget.h"
#include "host/DesktopHost.h"
#include "scenes/SceneTable.h"
#include "startup/AndroidInterface.h"

// Menu scenes on the real engine, tables and layouts, with the desktop host and the game's toast;
// touched as a finger would.
class MenuFixture : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        auto desktop = std::make_unique<DesktopHost>();
        host = desktop.get();
        AndroidInterface::getInstance()->setHost(std::move(desktop));
        TipDialogue::registerAsToast();
        SceneTable::install();
    }
    void TearDown() override {
        BattleFixture::TearDown();
        AndroidInterface::getInstance()->setHost(std::make_unique<DesktopHost>());
    }

    // The named scene running, its entry finished.
    Scene* open(const std::string& name) {
        Scene* made = SceneTable::create(name);
        EXPECT_NE(made, nullptr) << name;
        if (made == nullptr) return nullptr;
        Director::getInstance()->runWithScene(made);
        stepFrames(1);
        return made;
    }

    static Vec2 centreOf(const Node* node) {
        Size size = node->getContentSize();
        return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    }

    static void touch(Vec2 point, TouchPhase last = TouchPhase::Ended) {
        TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
        touches->handleTouch(3, point, TouchPhase::Began);
        touches->handleTouch(3, point, last);
    }

    static void tap(Node* root, const std::string& widget) {
        Widget* found = seekNodeByName(root, widget);
        ASSERT_NE(found, nullptr) << widget;
        touch(centreOf(found));
    }

    static const std::string& lastTip() { return AndroidInterface::getInstance()->getLastTip(); }

    // The first child of the running scene of the given layer type.
    template <class SceneLayer>
    static SceneLayer* running() {
        Scene* scene = Director::getInstance()->getRunningScene();
        if (scene == nullptr) return nullptr;
        for (Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<SceneLayer*>(child)) return layer;
        return nullptr;
    }

    DesktopHost* host = nullptr;
};
