/*
 * Records the node's position as a list of ageing points, oldest first, and draws a ribbon through
 * them. Each update ages the points, drops the expired ones and may add one at the head; each
 * visit turns the points into a strip of triangles.
 */
#include "engine/MotionStreak.h"

#include <algorithm>

#include "engine/Renderer.h"
#include "engine/TextureCache.h"

MotionStreak* MotionStreak::create(float fadeSeconds, float minSegment, float strokeWidth, const Color3B& color,
                                   const std::string& texturePath) {
    auto* streak = new MotionStreak();
    streak->autorelease();
    // Kept above zero because visit divides by it.
    streak->fadeSeconds_ = std::max(0.01f, fadeSeconds);
    streak->minSegment_ = std::max(0.f, minSegment);
    streak->strokeWidth_ = strokeWidth;
    streak->setColor(color);
    streak->texture_ = texturePath.empty() ? nullptr : TextureCache::getInstance()->addImage(texturePath);
    // Held until the destructor, so the cache cannot take the texture away from a living streak.
    if (streak->texture_) streak->texture_->retain();
    return streak;
}

MotionStreak::~MotionStreak() {
    if (texture_) texture_->release();
}

void MotionStreak::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void MotionStreak::reset() { points_.clear(); }

// Returns half the stroke width at right angles to the trail: a trail going right with width 4
// gives (0, 2). A lone point has no direction.
Vec2 MotionStreak::edgeAt(size_t index) const {
    // The direction of the trail at a point: towards its newer neighbour, or from the older one.
    Vec2 along;
    if (index + 1 < points_.size()) along = points_[index + 1].position - points_[index].position;
    else if (index > 0) along = points_[index].position - points_[index - 1].position;
    along = along.normalized();
    return Vec2(-along.y, along.x) * (strokeWidth_ / 2);
}

void MotionStreak::update(float dt) {
    for (Point& p : points_) p.age += dt;
    // Points age equally and are added at the back, so the expired ones are all at the front.
    auto expired = std::find_if(points_.begin(), points_.end(), [this](const Point& p) { return p.age < fadeSeconds_; });
    points_.erase(points_.begin(), expired);

    Vec2 head = getPosition();
    // A head that stands still adds nothing until the old points have faded away.
    if (points_.empty() || points_.back().position.distance(head) >= minSegment_) {
        points_.push_back({head, 0, Vec2()});
        if (fastMode_) {
            points_.back().edge = edgeAt(points_.size() - 1);
            // The first point had no neighbour to take a direction from, so it borrows the second
            // one's edge.
            if (points_.size() == 2) points_.front().edge = points_.back().edge;
        }
    }
}

void MotionStreak::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // Two points are the least that make a segment, and they keep the division by size - 1 valid.
    if (!isVisible() || points_.size() < 2) return;
    Color3B color = getDisplayedColor();
    float opacity = float(getDisplayedOpacity());
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    vertices.reserve(points_.size() * 2);
    for (size_t i = 0; i < points_.size(); ++i) {
        const Point& p = points_[i];
        Vec2 edge = fastMode_ ? p.edge : edgeAt(i);
        float v = float(i) / float(points_.size() - 1);
        Color4B shade{color.r, color.g, color.b, uint8_t(opacity * std::clamp(1 - p.age / fadeSeconds_, 0.f, 1.f))};
        vertices.push_back({parentToWorld.apply(p.position + edge), {0, v}, shade});
        vertices.push_back({parentToWorld.apply(p.position - edge), {1, v}, shade});
        if (i > 0) {
            // Each point owns two vertices. For i = 1, n is 2 and the triangles are 0, 1, 2 and 1,
            // 3, 2.
            int n = int(i) * 2;
            indices.insert(indices.end(), {n - 2, n - 1, n, n - 1, n + 1, n});
        }
    }
    renderer.drawTriangles(texture_, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()));
}
