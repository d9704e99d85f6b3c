#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Texture2D.h"

// A node that holds one texture (a sprite sheet) and sprites cut from it as children, so the
// renderer can draw them together.
class SpriteBatchNode : public Node {
public:
    // The image through the TextureCache; a missing image is reported once and the placeholder used.
    // capacity is a hint for the number of children.
    static SpriteBatchNode* create(const std::string& imagePath, size_t capacity = 29);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, size_t capacity = 29);

    Texture2D* getTexture() const { return texture_; }

protected:
    SpriteBatchNode() = default;
    ~SpriteBatchNode() override;

private:
    Texture2D* texture_ = nullptr;
};
