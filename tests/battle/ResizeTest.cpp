/*
 * Records how far the HUD widgets, the pause dialog, both sticks and the minimap lie from their
 * anchors at the start window size, then resizes the window and expects the same distances.
 * collectShown gathers the widgets, boundsOf turns each into a world rectangle, and
 * distanceToAnchor reduces that to two numbers. One battle scene serves all three sizes, so the
 * raw node pointers taken before the first resize have to stay valid through the last.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battle/ControlLayer.h"
#include "battle/GameSceneFixture.h"
#include "battle/GuideMap.h"
#include "battle/HudAnchors.h"
#include "engine/UIGroup.h"

namespace {

using EdgeGroup = HudAnchors::EdgeGroup;

// Transforms the node's own content rectangle into world space, so that widgets under different
// parents can be compared with the visible rectangle.
Rect boundsOf(const Node* node) {
    Size size = node->getContentSize();
    return node->getNodeToWorldTransform().apply(Rect(0, 0, size.width, size.height));
}

// How far a rectangle lies from the edge (or centre) it follows, in both directions.
Vec2 distanceToAnchor(const Rect& box, const Rect& visible, int horizontal, int vertical) {
    // A negative edge measures from the low side, a positive one from the high side and zero
    // between the centres. For a box from 10 to 50 in a visible span of 0 to 100 that gives 10, 50
    // and -20.
    auto along = [](int edge, float low, float high, float visibleLow, float visibleHigh) {
        if (edge < 0) return low - visibleLow;
        if (edge > 0) return visibleHigh - high;
        return (low + high) / 2 - (visibleLow + visibleHigh) / 2;
    };
    return Vec2(along(horizontal, box.minX(), box.maxX(), visible.minX(), visible.maxX()),
                along(vertical, box.minY(), box.maxY(), visible.minY(), visible.maxY()));
}

bool inside(const Rect& box, const Rect& area) {
    // Half a unit of tolerance on each side absorbs rounding from the transforms.
    constexpr float kSlack = 0.5f;
    return box.minX() >= area.minX() - kSlack && box.minY() >= area.minY() - kSlack &&
           box.maxX() <= area.maxX() + kSlack && box.maxY() <= area.maxY() + kSlack;
}

void collectShown(Node* node, std::vector<Widget*>& out) {
    // A hidden node ends the descent, because its children are not drawn even when their own flag
    // says visible.
    if (!node->isVisible()) return;
    // A widget without width is left out, but its children are still visited.
    if (auto* widget = dynamic_cast<Widget*>(node); widget && widget->getContentSize().width > 0) out.push_back(widget);
    for (Node* child : node->getChildren()) collectShown(child, out);
}

class ResizeTest : public GameSceneFixture {};

TEST_F(ResizeTest, ABattleWithThePauseDialogOpenIsLaidOutAgainForEachWindowSize) {
    quietLevel(1, 2);
    GameScene* scene = openBattle(GameWorld::kModeCampaign);
    ASSERT_NE(scene, nullptr);
    scene->touchPause();
    stepSeconds(1);  // the mask has faded in
    Node* dialog = scene->getChildByTag(GameScene::kPauseTag);
    ASSERT_NE(dialog, nullptr);
    Widget* mask = seekNodeByName(dialog, "Image_Mask");
    ASSERT_NE(mask, nullptr);

    // Every shown HUD widget with its group's anchor, and its distance at the start size.
    struct Piece {
        Widget* widget;
        // Points into the list from edgeGroups() and is read after the loop that fills it, so that
        // list has to outlive the loop.
        const EdgeGroup* group;
        Vec2 distance;
    };
    std::vector<Piece> pieces;
    Rect start = VisibleRect::getVisibleRect();
    for (const EdgeGroup& group : HudAnchors::edgeGroups()) {
        Widget* panel = scene->getHudWidget(group.name);
        if (panel == nullptr) continue;  // the layout uses only some of the groups
        std::vector<Widget*> shown;
        // Starts at the children, so the panel itself is not measured.
        for (Node* child : panel->getChildren()) collectShown(child, shown);
        for (Widget* widget : shown)
            pieces.push_back({widget, &group, distanceToAnchor(boundsOf(widget), start, group.horizontal, group.vertical)});
    }
    // Without a minimum count, a layout whose groups were not found would pass with nothing
    // checked.
    ASSERT_GT(pieces.size(), 10u);
    Vec2 dialogFromCentre = dialog->getPosition() - VisibleRect::center();
    Vec2 moveStickFromCorner = scene->getMoveControl()->getPosition() - VisibleRect::leftBottom();
    Vec2 shootStickFromCorner = scene->getShootControl()->getPosition() - VisibleRect::rightBottom();
    Vec2 minimapFromCorner = scene->getGuideMap()->getPosition() - VisibleRect::leftTop();

    // Three different aspect ratios, about 1.78, 1.33 and 1.67, so the layout cannot pass by
    // scaling alone.
    for (Size frame : {Size(1280, 720), Size(1024, 768), Size(800, 480)}) {
        Director::getInstance()->resizeFrame(frame);
        Rect visible = VisibleRect::getVisibleRect();
        std::string size = std::to_string(int(frame.width)) + " x " + std::to_string(int(frame.height));
        // The visible rectangle need not be measured in window pixels, so the shapes are compared
        // and not the sizes.
        ASSERT_NEAR(visible.size.width / visible.size.height, frame.width / frame.height, 0.01f) << size;
        for (const Piece& piece : pieces) {
            Rect box = boundsOf(piece.widget);
            EXPECT_TRUE(inside(box, visible)) << piece.widget->getName() << " at " << size;
            Vec2 distance = distanceToAnchor(box, visible, piece.group->horizontal, piece.group->vertical);
            EXPECT_NEAR(distance.x, piece.distance.x, 0.5f) << piece.widget->getName() << " at " << size;
            EXPECT_NEAR(distance.y, piece.distance.y, 0.5f) << piece.widget->getName() << " at " << size;
        }
        Rect covered = boundsOf(mask);
        // Containment in both directions makes the mask match the visible area to within half a
        // unit on every side.
        EXPECT_TRUE(inside(visible, covered)) << "the mask leaves part of " << size << " uncovered";
        EXPECT_TRUE(inside(covered, visible)) << "the mask spills over at " << size;
        for (const char* name : {"Button_Resume", "Button_Exit", "Button_Help"})
            EXPECT_TRUE(inside(boundsOf(seekNodeByName(dialog, name)), visible)) << name << " at " << size;
        EXPECT_EQ(dialog->getPosition() - VisibleRect::center(), dialogFromCentre) << size;
        EXPECT_EQ(scene->getMoveControl()->getPosition() - VisibleRect::leftBottom(), moveStickFromCorner) << size;
        EXPECT_EQ(scene->getShootControl()->getPosition() - VisibleRect::rightBottom(), shootStickFromCorner) << size;
        EXPECT_EQ(scene->getGuideMap()->getPosition() - VisibleRect::leftTop(), minimapFromCorner) << size;
        EXPECT_EQ(scene->getHud()->getContentSize(), visible.size) << size;
    }
}

}  // namespace
