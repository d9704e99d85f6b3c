/*
 * Moves the named panels of a layout so that they keep to their edges when the visible area
 * differs from the design size. apply works out each panel's shift from the visible rectangle, so
 * VisibleRect must be up to date before it is called.
 */
#include "battle/HudAnchors.h"

#include "engine/VisibleRect.h"
#include "engine/Widget.h"

namespace {


constexpr float kDesignWidth = 800;
constexpr float kDesignHeight = 480;

// How far the visible edge lies from the design edge.
float shiftOf(int edge, float visibleStart, float visibleLength, float designLength) {
    // With a visible width of 960 starting at 0, the left group shifts by 0, the right by 960 -
    // 800 = 160 and the centre by 80.
    if (edge < 0) return visibleStart;
    if (edge > 0) return visibleStart + visibleLength - designLength;
    return visibleStart + (visibleLength - designLength) / 2;
}

}  // namespace

const std::vector<HudAnchors::EdgeGroup>& HudAnchors::edgeGroups() {
    static const std::vector<EdgeGroup> groups = {
        {"Panel_LeftTop", -1, 1},     {"Panel_Top", 0, 1},     {"Panel_RightTop", 1, 1},
        {"Panel_LeftBottom", -1, -1}, {"Panel_Bottom", 0, -1}, {"Panel_RightBottom", 1, -1},
        {"Panel_Left", -1, 0},        {"Panel_Right", 1, 0},   {"Panel_Center", 0, 0},
    };
    return groups;
}

void HudAnchors::apply(Node* layoutRoot) {
    Vec2 origin = VisibleRect::origin();
    Size visible = VisibleRect::size();
    for (const EdgeGroup& group : edgeGroups()) {
        Widget* panel = seekNodeByName(layoutRoot, group.name);
        // A layout may lack some groups; those are skipped.
        if (panel == nullptr) continue;
        panel->setPosition(Vec2(shiftOf(group.horizontal, origin.x, visible.width, kDesignWidth),
                                shiftOf(group.vertical, origin.y, visible.height, kDesignHeight)));
    }
    if (Widget* hurt = seekNodeByName(layoutRoot, "Panel_Hurt")) {
        hurt->setPosition(origin);
        hurt->setScale(visible.width / kDesignWidth, visible.height / kDesignHeight);
    }
}
