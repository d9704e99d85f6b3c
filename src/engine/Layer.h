#pragma once

#include "engine/KeyHandler.h"
#include "engine/Node.h"
#include "engine/TouchHandler.h"

// A full-screen node that can take touches and keys. When touch is enabled it registers with the
// Director's TouchDispatcher while it is on the running scene (registered on enter, removed on
// exit) with its touch priority and swallowing; the keypad likewise with the KeyDispatcher.
class Layer : public Node, public TouchHandler, public KeyHandler {
public:
    static Layer* create();
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Lower priorities hear touches first; 0 is the usual one.
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }

    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
    bool onKeyPressed(KeyCode key) override;

    void onEnter() override;
    void onExit() override;
    // A layer that covered the old visible area covers the new one.
    void onVisibleAreaChanged(const Rect& before, const Rect& after) override;

protected:
    Layer() = default;
    ~Layer() override;

private:
    void registerTouch();
    void unregisterTouch();
    void registerKeypad();
    void unregisterKeypad();

    bool touchEnabled_ = false;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
    bool keypadEnabled_ = false;
};
