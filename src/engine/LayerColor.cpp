/*
 * Fills the node's content rectangle with one flat colour, drawn without a texture. The colour
 * lives in the node's own colour and opacity, and getFillColor reads the displayed values back for
 * draw.
 */
#include "engine/LayerColor.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

LayerColor* LayerColor::create() { return create(Color4B{0, 0, 0, 0}); }

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* layer = adoptAutoreleased(new LayerColor());
    layer->initWithColor(color, width, height);
    return layer;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // Must run first: it sets the window size, which would overwrite a given width or height.
    Layer::init();
    Size screen = Director::getInstance()->getWinSize();
    // Each side falls back separately: width 200 and height 0 make a strip of full height.
    setContentSize(Size(width > 0 ? width : screen.width, height > 0 ? height : screen.height));
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

Color4B LayerColor::getFillColor() const {
    const Color3B& color = getDisplayedColor();
    return Color4B{color.r, color.g, color.b, getDisplayedOpacity()};
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    renderer.drawRect(nullptr, Rect(), Rect(0, 0, getContentSize().width, getContentSize().height), nodeToWorld,
                      getFillColor());
}
