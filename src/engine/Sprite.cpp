/*
 * Builds sprites from images, textures or sprite frames and draws them as one textured rectangle.
 * The factories create an empty sprite and then go through the init methods, which set the texture
 * and its pixel rectangle; the rectangle also decides the content size. A sprite retains its
 * texture and its frame separately, and both may be null. Lookups of missing images or frame names
 * end in a placeholder, so such sprites remain visible.
 */
#include "engine/Sprite.h"

#include <cstdio>
#include <string>
#include <unordered_set>

#include "engine/Renderer.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace {
// Missing images draw as the checker; reported once per name so a broken asset is seen, not spammed.
Texture2D* placeholderTexture() {
    // Created on first use and retained without a matching release, so one checker serves every
    // missing image for the whole run.
    static Texture2D* placeholder = [] {
        Texture2D* texture = Texture2D::createPlaceholder();
        texture->retain();
        return texture;
    }();
    return placeholder;
}
}  // namespace

Texture2D* Sprite::textureForImage(const std::string& imagePath) {
    if (Texture2D* texture = TextureCache::getInstance()->addImage(imagePath)) return texture;
    static std::unordered_set<std::string> reported;
    // insert reports true only for a name not seen before, which limits the message to one per
    // path.
    if (reported.insert(imagePath).second) std::fprintf(stderr, "missing image: %s\n", imagePath.c_str());
    return placeholderTexture();
}

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Sprite::~Sprite() {
    if (frame_) frame_->release();
    if (texture_) texture_->release();
}

Sprite* Sprite::create() { return adoptAutoreleased(new Sprite()); }

Sprite* Sprite::create(const std::string& imagePath) { return createWithTexture(textureForImage(imagePath)); }

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    // A null texture gives an empty rectangle, and draw then skips the sprite.
    Size size = texture ? texture->getContentSize() : Size();
    return createWithTexture(texture, Rect(0, 0, size.width, size.height));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    Sprite* sprite = create();
    sprite->initWithTexture(texture, rect);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = create();
    sprite->initWithSpriteFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    setTexture(texture);
    setTextureRect(rect);
    return texture != nullptr;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    setSpriteFrame(frame);
    // The hint is applied only here, so a later setSpriteFrame, as in a frame animation, leaves
    // the sprite's anchor alone.
    setAnchorPoint(frame->getAnchorHint());
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture == texture_) return;
    // The new texture is retained before the old one is released, so it cannot vanish if the old
    // reference was what kept it alive.
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
}

void Sprite::setTextureRect(const Rect& rect) {
    textureRect_ = rect;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    // A null frame keeps the current picture.
    if (!frame || frame == frame_) return;
    frame->retain();
    if (frame_) frame_->release();
    frame_ = frame;
    setTexture(frame->getTexture());
    setTextureRect(frame->getRect());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
}

// Gives null when there is no parent or the parent is another kind of node.
SpriteBatchNode* Sprite::getBatchNode() const { return dynamic_cast<SpriteBatchNode*>(getParent()); }

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!texture_) return;
    Color4B color = Renderer::tint(getDisplayedColor(), getDisplayedOpacity());
    Rect area(0, 0, getContentSize().width, getContentSize().height);
    // A 150 x 90 rectangle on a 32 x 32 texture reaches beyond it and is tiled if the texture
    // repeats. A rectangle ending exactly at the edge takes the plain path.
    bool beyond = textureRect_.minX() < 0 || textureRect_.minY() < 0 ||
                  textureRect_.maxX() > float(texture_->getPixelsWide()) ||
                  textureRect_.maxY() > float(texture_->getPixelsHigh());
    if (texture_->isRepeated() && beyond) {
        renderer.drawTiledRect(texture_, textureRect_, area, nodeToWorld, color);
    } else {
        renderer.drawRect(texture_, textureRect_, area, nodeToWorld, color, BlendMode::Alpha, flippedX_, flippedY_);
    }
}
