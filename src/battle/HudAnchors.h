#pragma once

class Node;

// The HUD is laid out on 800 x 480; on a wider or narrower screen each edge group of the layout
// follows its edge of the visible area, and the hurt flash is stretched over all of it.
class HudAnchors {
public:
    static void apply(Node* layoutRoot);
};
