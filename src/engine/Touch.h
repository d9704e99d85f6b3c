/*
 * Holds the positions of one touch and the phases it can go through.
 */
#pragma once

#include "engine/Geometry.h"

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One finger (or the mouse) on the screen, in design coordinates.
class Touch {
public:
    Touch(int id, Vec2 location) : id_(id), location_(location), previous_(location), start_(location) {}

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    // The order matters: the old location is saved first. From (10,10) to (13,14) the delta is
    // (3,4), while the start location stays put.
    void moveTo(Vec2 location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_;
    Vec2 location_, previous_, start_;
};
