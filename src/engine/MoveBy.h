#pragma once

#include "engine/ActionInterval.h"
#include "engine/Geometry.h"

// Moves the target by a distance. Moves running together add up: a change of position made
// elsewhere during the move is kept.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    MoveBy* clone() const override { return create(getDuration(), delta_); }
    MoveBy* reverse() const override { return create(getDuration(), -delta_); }

protected:
    MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), delta_(delta) {}
    void setDelta(const Vec2& delta) { delta_ = delta; }
    const Vec2& getStartPosition() const { return startPosition_; }

private:
    Vec2 delta_;
    Vec2 startPosition_;
    Vec2 previousPosition_;
};
