#pragma once

#include <string>

#include "engine/AffineTransform.h"
#include "engine/Geometry.h"

class Renderer;
class SpriteFrame;

// Where a widget's picture comes from: an image file, or a frame of the sprite-frame cache.
enum class ImageSource { File, Frame };

// The picture a widget draws stretched over a rectangle. A file that cannot be loaded is reported
// once and drawn as the placeholder checker, so a missing picture shows instead of vanishing.
class WidgetImage {
public:
    WidgetImage() = default;
    ~WidgetImage();
    WidgetImage(const WidgetImage&) = delete;
    WidgetImage& operator=(const WidgetImage&) = delete;

    // An empty name clears the picture.
    void load(const std::string& name, ImageSource source);
    void setFrame(SpriteFrame* frame);
    bool empty() const { return frame_ == nullptr; }
    Size getSize() const;
    SpriteFrame* getFrame() const { return frame_; }

    // Draws the part of the picture given as fractions of it (x, y, w, h in 0..1, y up) into the
    // local rectangle.
    void draw(Renderer& renderer, const Rect& localRect, const AffineTransform& toWorld, Color4B color,
              const Rect& part = Rect(0, 0, 1, 1)) const;

private:
    SpriteFrame* frame_ = nullptr;
};
