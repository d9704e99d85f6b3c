/*
 * Paints the colour first and the picture over it, both across the whole content rectangle.
 */
#include "engine/Panel.h"

#include "engine/Renderer.h"

Panel* Panel::create() {
    auto* panel = new Panel();
    panel->autorelease();
    return panel;
}

void Panel::setBackgroundColor(const Color3B& color, uint8_t opacity) {
    hasBackgroundColor_ = true;
    backgroundColor_ = color;
    backgroundOpacity_ = opacity;
}

void Panel::setBackgroundImage(const std::string& name, ImageSource source) { backgroundImage_.load(name, source); }

void Panel::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    Rect area(0, 0, getContentSize().width, getContentSize().height);
    if (hasBackgroundColor_) {
        // The product is computed as int, so it cannot overflow a byte before the division: 128
        // under a displayed 128 gives 16384 / 255 = 64.
        uint8_t alpha = uint8_t(backgroundOpacity_ * getDisplayedOpacity() / 255);
        renderer.drawRect(nullptr, Rect(), area, nodeToWorld, Renderer::tint(backgroundColor_, alpha));
    }
    backgroundImage_.draw(renderer, area, nodeToWorld, displayedTint());
}
