#pragma once

#include "engine/Layer.h"

// A layer filled with one colour; its alpha is the node's opacity.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    // width and height 0: the size of the screen.
    static LayerColor* create(const Color4B& color, float width = 0, float height = 0);

    void changeWidth(float width) { setContentSize(Size(width, getContentSize().height)); }
    void changeHeight(float height) { setContentSize(Size(getContentSize().width, height)); }
    Color4B getFillColor() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    LayerColor() = default;
    bool initWithColor(const Color4B& color, float width, float height);
};
