#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Texture2D.h"

// A named rectangle of a texture, as registered from an atlas (or the whole of an image).
class SpriteFrame : public Ref {
public:
    // rect is in texture pixels, y down from the top-left corner.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, const std::string& name = "");
    // The whole texture as one frame.
    static SpriteFrame* createWithTexture(Texture2D* texture, const std::string& name = "");

    Texture2D* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    Size getOriginalSize() const { return rect_.size; }
    const std::string& getName() const { return name_; }
    // Suggested anchor for sprites made from this frame (the atlas may give one).
    Vec2 getAnchorHint() const { return anchorHint_; }
    void setAnchorHint(Vec2 anchor) { anchorHint_ = anchor; }
    // True for the placeholder answered when a frame is missing.
    bool isPlaceholder() const { return placeholder_; }
    void setPlaceholder(bool placeholder) { placeholder_ = placeholder; }

private:
    SpriteFrame(Texture2D* texture, const Rect& rect, const std::string& name);
    ~SpriteFrame() override;

    Texture2D* texture_;
    Rect rect_;
    std::string name_;
    Vec2 anchorHint_{0.5f, 0.5f};
    bool placeholder_ = false;
};
