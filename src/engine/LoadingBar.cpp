/*
 * Draws the part of a picture, or of a plain rectangle, that matches a clamped percentage. The
 * same fractions choose the area on screen and the part of the picture, so the picture is
 * uncovered rather than squeezed.
 */
#include "engine/LoadingBar.h"

#include <algorithm>

#include "engine/Renderer.h"

LoadingBar* LoadingBar::create(const std::string& name, ImageSource source, float percent) {
    auto* bar = new LoadingBar();
    bar->autorelease();
    bar->loadTexture(name, source);
    bar->setPercent(percent);
    return bar;
}

void LoadingBar::loadTexture(const std::string& name, ImageSource source) {
    image_.load(name, source);
    // Without a picture the present size stays.
    if (!image_.empty()) setContentSize(image_.getSize());
}

void LoadingBar::setPercent(float percent) { percent_ = std::clamp(percent, 0.f, 100.f); }

void LoadingBar::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    float shown = percent_ / 100.f;
    if (shown <= 0) return;
    // At 25 percent filled from the right, shown is 0.25 and start 0.75.
    float start = direction_ == Direction::Left ? 0.f : 1.f - shown;
    const Size& size = getContentSize();
    Rect area(start * size.width, 0, shown * size.width, size.height);
    if (!image_.empty()) {
        image_.draw(renderer, area, nodeToWorld, displayedTint(), Rect(start, 0, shown, 1));
    } else {
        Color3B c = getDisplayedColor();
        // Channels multiply as ints, so 255 * 255 does not overflow.
        Color3B shade{uint8_t(barColor_.r * c.r / 255), uint8_t(barColor_.g * c.g / 255), uint8_t(barColor_.b * c.b / 255)};
        renderer.drawRect(nullptr, Rect(), area, nodeToWorld, Renderer::tint(shade, getDisplayedOpacity()));
    }
}
