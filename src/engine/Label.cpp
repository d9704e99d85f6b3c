/*
 * Renders a string into a texture at screen resolution and draws it scaled back to points. The
 * setters store their value and go through refresh, which replaces the texture and recomputes the
 * content size. draw calls refresh too when the content scale has changed since the texture was
 * made.
 */
#include "engine/Label.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/FontCache.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"

Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize) {
    auto* label = new Label();
    label->autorelease();
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->text_ = text;
    label->fontFile_ = fontFile;
    label->fontSize_ = fontSize;
    label->refresh();
    return label;
}

Label::~Label() {
    if (texture_) texture_->release();
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    refresh();
}

void Label::setFontFile(const std::string& fontFile) {
    fontFile_ = fontFile;
    refresh();
}

void Label::setFontSize(float fontSize) {
    fontSize_ = fontSize;
    refresh();
}

void Label::setWrapWidth(float width) {
    wrapWidth_ = width;
    refresh();
}

void Label::setAlignment(Alignment alignment) {
    alignment_ = alignment;
    refresh();
}

void Label::refresh() {
    // Glyphs are drawn at the screen's pixel size, so text stays sharp in a large window.
    renderedScale_ = std::max(1.f, Director::getInstance()->getContentScale());
    if (texture_) texture_->release();
    // Adding 0.5 rounds the font size to the nearest pixel: 15 points at scale 1.5 are 22.5,
    // rendered at 23.
    texture_ = FontCache::getInstance()->renderText(text_, fontFile_, int(fontSize_ * renderedScale_ + 0.5f),
                                                    int(wrapWidth_ * renderedScale_), int(alignment_));
    // The label holds its own reference, given back at the next refresh or in the destructor.
    if (texture_) texture_->retain();
    // With no texture the label is still one font size high, with no width unless a wrap width is
    // set.
    Size size = texture_ ? Size(texture_->getContentSize().width / renderedScale_,
                                texture_->getContentSize().height / renderedScale_)
                         : Size(0, fontSize_);
    if (wrapWidth_ > 0) size.width = wrapWidth_;
    setContentSize(size);
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (std::max(1.f, Director::getInstance()->getContentScale()) != renderedScale_) refresh();
    if (!texture_) return;
    Size pixels = texture_->getContentSize();
    Size image(pixels.width / renderedScale_, pixels.height / renderedScale_);
    // Wrapped text keeps its box width; the image is placed by the alignment inside it.
    float x = 0;
    // The alignment values -1, 0 and 1 become factors 0, 1/2 and 1 of the free space: an image 120
    // wide in a box of 200 starts at 0, 40 or 80.
    if (wrapWidth_ > 0) x = (wrapWidth_ - image.width) * (float(int(alignment_)) + 1) / 2;
    renderer.drawRect(texture_, Rect(0, 0, pixels.width, pixels.height), Rect(x, 0, image.width, image.height),
                      nodeToWorld, Renderer::tint(getDisplayedColor(), getDisplayedOpacity()));
}
