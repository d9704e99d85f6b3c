/*
 * Takes a reference on the cached texture at creation and gives it back in the destructor; a null
 * texture skips both steps.
 */
#include "engine/ParticleBatchNode.h"

#include "engine/TextureCache.h"

ParticleBatchNode* ParticleBatchNode::create(const std::string& texturePath, int capacity) {
    auto* batch = new ParticleBatchNode();
    batch->autorelease();
    batch->capacity_ = capacity;
    batch->texture_ = TextureCache::getInstance()->addImage(texturePath);
    if (batch->texture_) batch->texture_->retain();
    return batch;
}

ParticleBatchNode::~ParticleBatchNode() {
    if (texture_) texture_->release();
}
