#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

class SpriteBatchNode;

// A textured rectangle: a sprite frame, a named frame of the SpriteFrameCache or a whole image.
// Its content size is the frame's size; the anchor starts at the centre (or the frame's hint).
class Sprite : public Node {
public:
    static Sprite* create();
    // The image through the TextureCache; a missing image is reported once on stderr and drawn
    // as the placeholder checker.
    static Sprite* create(const std::string& imagePath);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    Texture2D* getTexture() const { return texture_; }
    void setTexture(Texture2D* texture);
    // The pixel rectangle of the texture drawn (y down); sets the content size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return textureRect_; }

    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    void setDisplayFrame(SpriteFrame* frame) { setSpriteFrame(frame); }
    SpriteFrame* getSpriteFrame() const { return frame_; }
    bool isFrameDisplayed(const SpriteFrame* frame) const { return frame_ == frame; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedY() const { return flippedY_; }
    // Older names.
    void setFlipX(bool flipped) { setFlippedX(flipped); }
    void setFlipY(bool flipped) { setFlippedY(flipped); }

    // The image through the TextureCache, or the placeholder checker (reported once per name).
    static Texture2D* textureForImage(const std::string& imagePath);

    // The batch node this sprite was added to, if any.
    SpriteBatchNode* getBatchNode() const;

    // A texture rectangle reaching beyond a repeated texture tiles it.
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Sprite();
    ~Sprite() override;
    bool initWithTexture(Texture2D* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);

private:
    Texture2D* texture_ = nullptr;
    SpriteFrame* frame_ = nullptr;
    Rect textureRect_;
    bool flippedX_ = false, flippedY_ = false;
};
