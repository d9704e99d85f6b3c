/*
 * Declares a move that stores its destination and starts with an empty distance, so a clone heads
 * for the same point from wherever its target stands.
 */
#pragma once

#include "engine/MoveBy.h"

// Moves the target to a point; it lands exactly there.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& destination);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    MoveTo* clone() const override { return create(getDuration(), destination_); }
    // No starting point is known before the move runs.
    MoveTo* reverse() const override { return nullptr; }

private:
    MoveTo(float duration, const Vec2& destination) : MoveBy(duration, Vec2()), destination_(destination) {}
    Vec2 destination_;
};
