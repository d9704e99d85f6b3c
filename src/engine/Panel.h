#pragma once

#include <string>

#include "engine/Widget.h"
#include "engine/WidgetImage.h"

// A rectangle that holds other widgets: an optional background colour and picture, optional
// clipping of its children.
class Panel : public Widget {
public:
    static Panel* create();

    void setBackgroundColor(const Color3B& color, uint8_t opacity = 255);
    void removeBackgroundColor() { hasBackgroundColor_ = false; }
    bool hasBackgroundColor() const { return hasBackgroundColor_; }
    const Color3B& getBackgroundColor() const { return backgroundColor_; }
    void setBackgroundImage(const std::string& name, ImageSource source = ImageSource::File);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Panel() = default;

private:
    bool hasBackgroundColor_ = false;
    Color3B backgroundColor_;
    uint8_t backgroundOpacity_ = 255;
    WidgetImage backgroundImage_;
};
