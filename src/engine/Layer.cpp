/*
 * Keeps a layer's touch and key registrations in step with its enabled flags and with being on the
 * running scene. The setters record the wish and touch the dispatchers only while the layer runs;
 * onEnter registers whatever is enabled by then, and onExit removes it.
 */
#include "engine/Layer.h"

#include "engine/Director.h"

Layer* Layer::create() {
    Layer* layer = adoptAutoreleased(new Layer());
    layer->init();
    return layer;
}

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

Layer::~Layer() {
    // The key dispatcher stores plain pointers, so a layer must not stay listed after its
    // destruction. Removing a handler that is not listed does nothing there.
    unregisterTouch();
    unregisterKeypad();
}

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) registerTouch();
    else unregisterTouch();
}

void Layer::setTouchPriority(int priority) {
    // Stored even when not registered, as registerTouch passes it on later.
    touchPriority_ = priority;
    if (touchEnabled_ && isRunning()) Director::getInstance()->getTouchDispatcher()->setPriority(this, priority);
}

void Layer::setSwallowsTouches(bool swallows) {
    if (swallows == swallowsTouches_) return;
    swallowsTouches_ = swallows;
    // Swallowing is handed over at registration, so a change needs a new one.
    if (touchEnabled_ && isRunning()) {
        unregisterTouch();
        registerTouch();
    }
}

void Layer::setKeypadEnabled(bool enabled) {
    if (enabled == keypadEnabled_) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) registerKeypad();
    else unregisterKeypad();
}

bool Layer::onKeyPressed(KeyCode key) {
    if (key == KeyCode::Back) {
        // The key counts as used even if the callback is the empty default, so handlers registered
        // earlier do not get it.
        keyBackClicked();
        return true;
    }
    if (key == KeyCode::Menu) {
        keyMenuClicked();
        return true;
    }
    return false;
}

void Layer::onEnter() {
    if (touchEnabled_) registerTouch();
    if (keypadEnabled_) registerKeypad();
    Node::onEnter();
}

void Layer::onExit() {
    unregisterTouch();
    unregisterKeypad();
    Node::onExit();
}

void Layer::onVisibleAreaChanged(const Rect& before, const Rect& after) {
    // A layer given a size of its own differs from the old area and keeps that size.
    if (getContentSize() == before.size) setContentSize(after.size);
    Node::onVisibleAreaChanged(before, after);
}

void Layer::registerTouch() {
    Director::getInstance()->getTouchDispatcher()->addTargetedHandler(this, touchPriority_, swallowsTouches_);
}

void Layer::unregisterTouch() { Director::getInstance()->getTouchDispatcher()->removeHandler(this); }

void Layer::registerKeypad() { Director::getInstance()->getKeyDispatcher()->addHandler(this); }

void Layer::unregisterKeypad() { Director::getInstance()->getKeyDispatcher()->removeHandler(this); }
