#pragma once

#include "engine/MoveBy.h"

// A move whose distance is set anew before each run, so that one kept action serves every run
// (an acid glob flying to where it lands) without building a new one.
class ReusableMoveBy : public MoveBy {
public:
    static ReusableMoveBy* create(float seconds) {
        auto* action = new ReusableMoveBy(seconds);
        action->autorelease();
        return action;
    }
    void setDistance(const Vec2& delta) { setDelta(delta); }
    ReusableMoveBy* clone() const override { return create(getDuration()); }

private:
    explicit ReusableMoveBy(float seconds) : MoveBy(seconds, Vec2()) {}
};
