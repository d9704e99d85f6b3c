#pragma once

#include <vector>

class Node;

// The HUD is laid out on 800 x 480; on a wider or narrower screen each edge group of the layout
// follows its edge of the visible area, and the hurt flash is stretched over all of it.
class HudAnchors {
public:
    // Which visible edge a group follows: -1 the left / bottom edge, 0 the centre, 1 the right / top edge.
    struct EdgeGroup {
        const char* name;
        int horizontal;
        int vertical;
    };
    static const std::vector<EdgeGroup>& edgeGroups();

    static void apply(Node* layoutRoot);
};
