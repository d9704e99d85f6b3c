#pragma once

#include "engine/Scene.h"

// The engine's start picture: one of every node and widget kind, still or moving, so that a single
// screenshot shows whether drawing works. Its art is made in code; it needs only the font.
class TestCardScene : public Scene {
public:
    static TestCardScene* create();
    bool init() override;

protected:
    TestCardScene() = default;

private:
    float streakPhase_ = 0;
};
