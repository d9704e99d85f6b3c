/*
 * Creates frames that keep their texture alive. Both factories answer null for a null texture,
 * which lets the constructor and destructor use it unchecked. Frames come autoreleased, so whoever
 * keeps one must retain it.
 */
#include "engine/SpriteFrame.h"

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, const std::string& name) {
    if (!texture) return nullptr;
    auto* frame = new SpriteFrame(texture, rect, name);
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const std::string& name) {
    if (!texture) return nullptr;
    return create(texture, Rect(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh())), name);
}

SpriteFrame::SpriteFrame(Texture2D* texture, const Rect& rect, const std::string& name)
    : texture_(texture), rect_(rect), name_(name) {
    texture_->retain();
}

SpriteFrame::~SpriteFrame() { texture_->release(); }
