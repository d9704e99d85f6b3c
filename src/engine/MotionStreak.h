#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"

class Texture2D;

// A textured ribbon that follows the node's position and fades out behind it (bullet trails).
// The points live in the parent's space, so the ribbon stays where it was drawn while the head moves.
class MotionStreak : public Node {
public:
    // fadeSeconds: how long a point of the trail lasts; minSegment: the least distance between two
    // points; strokeWidth: the ribbon's width in points. A texture that cannot be loaded draws a plain
    // ribbon of the colour.
    static MotionStreak* create(float fadeSeconds, float minSegment, float strokeWidth, const Color3B& color,
                                const std::string& texturePath);

    // Fast mode works out each point's edge once, when it is added, instead of every frame.
    void setFastMode(bool fastMode) { fastMode_ = fastMode; }
    bool isFastMode() const { return fastMode_; }
    void setStrokeWidth(float width) { strokeWidth_ = width; }
    // Forgets the trail (a pooled bullet starting again somewhere else).
    void reset();
    int getPointCount() const { return int(points_.size()); }

    void onEnter() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    MotionStreak() = default;
    ~MotionStreak() override;

private:
    struct Point {
        Vec2 position;
        float age = 0;
        Vec2 edge;  // half the width across the trail, kept in fast mode
    };
    Vec2 edgeAt(size_t index) const;

    std::vector<Point> points_;
    Texture2D* texture_ = nullptr;
    float fadeSeconds_ = 0.5f, minSegment_ = 1, strokeWidth_ = 4;
    bool fastMode_ = false;
};
