/*
 * Creates batch nodes that retain one texture from creation to destruction. The path version
 * shares the image lookup of Sprite, and a null texture is accepted, leaving the batch without
 * one.
 */
#include "engine/SpriteBatchNode.h"

#include "engine/Sprite.h"

SpriteBatchNode* SpriteBatchNode::create(const std::string& imagePath, size_t capacity) {
    return createWithTexture(Sprite::textureForImage(imagePath), capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, size_t capacity) {
    auto* batch = adoptAutoreleased(new SpriteBatchNode());
    batch->texture_ = texture;
    if (texture) texture->retain();
    batch->reserveChildren(capacity);
    return batch;
}

SpriteBatchNode::~SpriteBatchNode() {
    if (texture_) texture_->release();
}
