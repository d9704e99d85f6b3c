#pragma once

#include "engine/Node.h"

class SpriteFrame;

// Shows part of an image by percent: a bar that grows from its midpoint along the change rate, or a
// radial sweep around the midpoint starting at twelve o'clock, clockwise (counter-clockwise when
// reversed).
class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    static ProgressTimer* create(SpriteFrame* frame);

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    // 0..100; values outside are clamped.
    void setPercentage(float percent);
    float getPercentage() const { return percent_; }
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }
    // Fraction of the content: for a bar the fixed edge ((0, y) grows rightwards, (1, y) leftwards),
    // for a radial sweep the centre.
    void setMidpoint(Vec2 midpoint) { midpoint_ = midpoint; }
    Vec2 getMidpoint() const { return midpoint_; }
    // For bars: which axes grow with the percentage ((1, 0) horizontal, (0, 1) vertical).
    void setBarChangeRate(Vec2 rate) { barChangeRate_ = rate; }
    Vec2 getBarChangeRate() const { return barChangeRate_; }
    void setSpriteFrame(SpriteFrame* frame);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    ProgressTimer() = default;
    ~ProgressTimer() override;

private:
    void drawBar(Renderer& renderer, const AffineTransform& nodeToWorld);
    void drawRadial(Renderer& renderer, const AffineTransform& nodeToWorld);

    SpriteFrame* frame_ = nullptr;
    Type type_ = Type::Radial;
    float percent_ = 0;
    bool reverse_ = false;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
};
