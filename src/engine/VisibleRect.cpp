/*
 * Keeps one rectangle for the whole program, filled from the Director on first use, and derives
 * every anchor point from it. All getters go through cached(), so a refresh shows in the next
 * call, while points handed out earlier are copies and stay as they were.
 */
#include "engine/VisibleRect.h"

#include "engine/Director.h"

namespace {
Rect visibleRect;
// False until the first refresh, which keeps the Director from being asked during static
// initialisation.
bool known = false;
}  // namespace

void VisibleRect::refresh() {
    Director* director = Director::getInstance();
    Vec2 origin = director->getVisibleOrigin();
    Size size = director->getVisibleSize();
    visibleRect = Rect(origin.x, origin.y, size.width, size.height);
    known = true;
}

const Rect& VisibleRect::cached() {
    if (!known) refresh();
    return visibleRect;
}

Rect VisibleRect::getVisibleRect() { return cached(); }
Vec2 VisibleRect::origin() { return cached().origin; }
Size VisibleRect::size() { return cached().size; }

Vec2 VisibleRect::center() {
    const Rect& r = cached();
    // The origin need not be zero: origin (0, 60) with size 960 x 520 gives (480, 320).
    return Vec2(r.minX() + r.size.width / 2, r.minY() + r.size.height / 2);
}
Vec2 VisibleRect::left() { return Vec2(cached().minX(), center().y); }
Vec2 VisibleRect::right() { return Vec2(cached().maxX(), center().y); }
Vec2 VisibleRect::top() { return Vec2(center().x, cached().maxY()); }
Vec2 VisibleRect::bottom() { return Vec2(center().x, cached().minY()); }
Vec2 VisibleRect::leftTop() { return Vec2(cached().minX(), cached().maxY()); }
Vec2 VisibleRect::rightTop() { return Vec2(cached().maxX(), cached().maxY()); }
Vec2 VisibleRect::leftBottom() { return cached().origin; }
Vec2 VisibleRect::rightBottom() { return Vec2(cached().maxX(), cached().minY()); }
