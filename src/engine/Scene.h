#pragma once

#include "engine/Node.h"

// The root of what the Director shows; the size of the screen.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};
