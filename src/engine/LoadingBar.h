#pragma once

#include <string>

#include "engine/Widget.h"
#include "engine/WidgetImage.h"

// A horizontal bar showing a percentage of its picture (or of a plain colour bar), filled from the
// left or from the right.
class LoadingBar : public Widget {
public:
    enum class Direction { Left, Right };

    static LoadingBar* create(const std::string& name = "", ImageSource source = ImageSource::File,
                              float percent = 100);

    void loadTexture(const std::string& name, ImageSource source = ImageSource::File);
    // Used when there is no picture.
    void setBarColor(const Color3B& color) { barColor_ = color; }
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    // 0..100; values outside are clamped.
    void setPercent(float percent);
    float getPercent() const { return percent_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    LoadingBar() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

private:
    WidgetImage image_;
    Color3B barColor_;
    Direction direction_ = Direction::Left;
    float percent_ = 100;
};
