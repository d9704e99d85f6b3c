#pragma once

#include "engine/Geometry.h"

// The visible part of the design area, read once from the Director and kept (the Director
// refreshes it when the design resolution changes). Dialogs and HUD pieces are placed from it.
class VisibleRect {
public:
    static Rect getVisibleRect();
    static Vec2 origin();
    static Size size();
    static Vec2 center();
    static Vec2 left();
    static Vec2 right();
    static Vec2 top();
    static Vec2 bottom();
    static Vec2 leftTop();
    static Vec2 rightTop();
    static Vec2 leftBottom();
    static Vec2 rightBottom();
    // Reads the Director again.
    static void refresh();

private:
    static const Rect& cached();
};
