#pragma once

#include <string>

#include "engine/Widget.h"
#include "engine/WidgetImage.h"

// A picture, stretched over the widget's size; loading one gives the widget the picture's size.
class ImageView : public Widget {
public:
    static ImageView* create(const std::string& name = "", ImageSource source = ImageSource::File);

    void loadTexture(const std::string& name, ImageSource source = ImageSource::File);
    void setSpriteFrame(SpriteFrame* frame);
    const WidgetImage& getImage() const { return image_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    ImageView() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

private:
    WidgetImage image_;
};
