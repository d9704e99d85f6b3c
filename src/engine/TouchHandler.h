#pragma once

class Touch;

// Receives touches from the TouchDispatcher. A handler claims a touch by returning true from
// onTouchBegan; only claimants hear of that touch again.
class TouchHandler {
public:
    virtual ~TouchHandler() = default;
    virtual bool onTouchBegan(Touch* touch) { (void)touch; return false; }
    virtual void onTouchMoved(Touch* touch) { (void)touch; }
    virtual void onTouchEnded(Touch* touch) { (void)touch; }
    virtual void onTouchCancelled(Touch* touch) { (void)touch; }
};
