/*
 * Shows part of a sprite frame according to a percentage, either as a bar cut from a rectangle or
 * as a pie swept around a midpoint. draw() picks the way and turns back when there is no frame or
 * nothing to show, so drawBar() and drawRadial() use frame_ unchecked. Both work out the visible
 * shape in node space and take the matching part of the texture, so the picture is uncovered
 * rather than squeezed.
 */
#include "engine/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Renderer.h"
#include "engine/SpriteFrame.h"

ProgressTimer* ProgressTimer::create(SpriteFrame* frame) {
    auto* timer = new ProgressTimer();
    timer->autorelease();
    timer->setAnchorPoint(Vec2(0.5f, 0.5f));
    timer->setSpriteFrame(frame);
    return timer;
}

ProgressTimer::~ProgressTimer() {
    if (frame_) frame_->release();
}

void ProgressTimer::setSpriteFrame(SpriteFrame* frame) {
    // Retained first, so that setting the current frame again cannot destroy it.
    if (frame) frame->retain();
    if (frame_) frame_->release();
    frame_ = frame;
    setContentSize(frame_ ? frame_->getOriginalSize() : Size());
}

void ProgressTimer::setPercentage(float percent) { percent_ = std::clamp(percent, 0.f, 100.f); }

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!frame_ || percent_ <= 0) return;
    if (type_ == Type::Bar) {
        drawBar(renderer, nodeToWorld);
    } else {
        drawRadial(renderer, nodeToWorld);
    }
}

void ProgressTimer::drawBar(Renderer& renderer, const AffineTransform& nodeToWorld) {
    float alpha = percent_ / 100.f;
    // Along each axis the shown fraction keeps the midpoint at the same relative place.
    auto span = [alpha](float midpoint, float rate) {
        // At 25 percent with rate 1, a midpoint of 0 shows 0 to 0.25 and a midpoint of 0.5 shows
        // 0.375 to 0.625. A rate of 0 shows the whole axis at any percentage.
        float shown = (1 - rate) + rate * alpha;
        float start = std::clamp(midpoint, 0.f, 1.f) * (1 - shown);
        return std::pair(start, start + shown);
    };
    auto [x0, x1] = span(midpoint_.x, barChangeRate_.x);
    auto [y0, y1] = span(midpoint_.y, barChangeRate_.y);
    Size size = getContentSize();
    const Rect& frame = frame_->getRect();
    // Texture rows run downwards while node y runs upwards.
    Rect source(frame.minX() + x0 * frame.size.width, frame.minY() + (1 - y1) * frame.size.height,
                (x1 - x0) * frame.size.width, (y1 - y0) * frame.size.height);
    renderer.drawRect(frame_->getTexture(), source,
                      Rect(x0 * size.width, y0 * size.height, (x1 - x0) * size.width, (y1 - y0) * size.height),
                      nodeToWorld, Renderer::tint(getDisplayedColor(), getDisplayedOpacity()));
}

void ProgressTimer::drawRadial(Renderer& renderer, const AffineTransform& nodeToWorld) {
    Size size = getContentSize();
    if (percent_ >= 100) {
        // The whole picture, as a sprite draws it: one quad costs less than the fan's five
        // triangles, for the same pixels (the hero's ring is full much of a battle).
        renderer.drawRect(frame_->getTexture(), frame_->getRect(), Rect(0, 0, size.width, size.height), nodeToWorld,
                          Renderer::tint(getDisplayedColor(), getDisplayedOpacity()));
        return;
    }
    Vec2 centre(midpoint_.x * size.width, midpoint_.y * size.height);
    // Sweep angle measured clockwise from straight up; reversed bars sweep the other way.
    float direction = reverse_ ? -1.f : 1.f;
    // atan2 gets x first, which puts zero straight up and makes angles grow clockwise; negative
    // results are wrapped into the range up to a full turn. A point directly right of the centre
    // is at a quarter turn, or three quarters when reversed.
    auto angleOf = [&](Vec2 p) {
        float angle = std::atan2(direction * (p.x - centre.x), p.y - centre.y);
        return angle < 0 ? angle + 2 * float(M_PI) : angle;
    };
    float sweep = 2 * float(M_PI) * percent_ / 100.f;
    // Where a ray from the centre at the given sweep angle leaves the rectangle.
    auto edgePoint = [&](float angle) {
        // The inverse of angleOf: the same direction factor must be used in both, or corners and
        // edge points would run opposite ways.
        Vec2 ray(direction * std::sin(angle), std::cos(angle));
        float reach = 1e9f;
        // The nearest side in the ray's direction wins. Sides the ray runs almost parallel to are
        // skipped, which avoids dividing by nearly zero.
        if (ray.x > 1e-6f) reach = std::min(reach, (size.width - centre.x) / ray.x);
        if (ray.x < -1e-6f) reach = std::min(reach, -centre.x / ray.x);
        if (ray.y > 1e-6f) reach = std::min(reach, (size.height - centre.y) / ray.y);
        if (ray.y < -1e-6f) reach = std::min(reach, -centre.y / ray.y);
        return centre + ray * std::max(0.f, reach);
    };
    std::vector<std::pair<float, Vec2>> outline = {{0.f, edgePoint(0)}};
    const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
    for (const Vec2& corner : corners) {
        float angle = angleOf(corner);
        // Strictly between the ends, since both ends get their own edge points. A centred square
        // at 50 percent keeps the upper right and lower right corners, giving four outline points
        // and three triangles.
        if (angle > 0 && angle < sweep) outline.emplace_back(angle, corner);
    }
    // The corners were gathered in a fixed order, but the fan needs them by angle. The sweep's end
    // is larger than any kept angle, so it can simply be appended afterwards.
    std::sort(outline.begin(), outline.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    outline.emplace_back(sweep, edgePoint(sweep));

    const Rect& frame = frame_->getRect();
    float textureWidth = float(frame_->getTexture()->getPixelsWide());
    float textureHeight = float(frame_->getTexture()->getPixelsHigh());
    Color4B color = Renderer::tint(getDisplayedColor(), getDisplayedOpacity());
    // Node positions become fractions of the content size, then of the frame's rectangle, with y
    // flipped for the texture. The minimum of 1 keeps an empty size from dividing by zero.
    auto vertexAt = [&](Vec2 local) {
        Vec2 texel(frame.minX() + local.x / std::max(1.f, size.width) * frame.size.width,
                   frame.minY() + (1 - local.y / std::max(1.f, size.height)) * frame.size.height);
        return RenderVertex{nodeToWorld.apply(local), {texel.x / textureWidth, texel.y / textureHeight}, color};
    };
    std::vector<RenderVertex> vertices = {vertexAt(centre)};
    std::vector<int> indices;
    for (const auto& [angle, point] : outline) vertices.push_back(vertexAt(point));
    // Each triangle joins the centre, vertex 0, to two neighbouring outline points: (0, 1, 2), (0,
    // 2, 3) and so on. None joins the last point back to the first, which leaves the unswept part
    // open.
    for (int i = 1; i + 1 < int(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    renderer.drawTriangles(frame_->getTexture(), vertices.data(), int(vertices.size()), indices.data(),
                           int(indices.size()));
}
