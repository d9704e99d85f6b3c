/*
 * Holds one retained sprite frame, taken from the frame cache or wrapped around a texture file,
 * and draws a chosen part of it. Both ways of loading end in setFrame, where the ownership changes
 * hands.
 */
#include "engine/WidgetImage.h"

#include <cstdio>
#include <set>

#include "engine/Renderer.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

WidgetImage::~WidgetImage() {
    if (frame_) frame_->release();
}

void WidgetImage::load(const std::string& name, ImageSource source) {
    SpriteFrame* frame = nullptr;
    if (!name.empty() && source == ImageSource::Frame) {
        frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    } else if (!name.empty()) {
        Texture2D* texture = TextureCache::getInstance()->addImage(name);
        if (!texture) {
            // Shared by all images, so a missing file is reported once per name however many
            // widgets ask for it.
            static std::set<std::string> reported;
            if (reported.insert(name).second) std::fprintf(stderr, "widgets: missing image '%s'\n", name.c_str());
            texture = Texture2D::createPlaceholder();
        }
        if (texture) frame = SpriteFrame::createWithTexture(texture, name);
    }
    setFrame(frame);
}

void WidgetImage::setFrame(SpriteFrame* frame) {
    // Retained before the old one is released, so setting the frame already held cannot free it.
    if (frame) frame->retain();
    if (frame_) frame_->release();
    frame_ = frame;
}

Size WidgetImage::getSize() const { return frame_ ? frame_->getOriginalSize() : Size(); }

void WidgetImage::draw(Renderer& renderer, const Rect& localRect, const AffineTransform& toWorld, Color4B color,
                       const Rect& part) const {
    if (!frame_) return;
    // With a frame at y = 0, 100 high, the bottom quarter (y 0, height 0.25) starts at row (1 -
    // 0.25) * 100 = 75 and is 25 rows high.
    const Rect& whole = frame_->getRect();
    // Fractions run upwards, texture rows downwards.
    Rect source(whole.minX() + part.minX() * whole.size.width, whole.minY() + (1 - part.maxY()) * whole.size.height,
                part.size.width * whole.size.width, part.size.height * whole.size.height);
    renderer.drawRect(frame_->getTexture(), source, localRect, toWorld, color);
}
