/*
 * Draws text by cutting one equal cell per byte out of a grid texture. Creation fixes the grid,
 * setString only stores the text and sizes the node, and draw looks up the cells anew each time.
 */
#include "engine/LabelAtlas.h"

#include "engine/Renderer.h"
#include "engine/TextureCache.h"

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                               int itemHeight, char startChar) {
    return createWithTexture(text, TextureCache::getInstance()->addImage(charMapFile), itemWidth, itemHeight,
                             startChar);
}

LabelAtlas* LabelAtlas::createWithTexture(const std::string& text, Texture2D* texture, int itemWidth, int itemHeight,
                                          char startChar) {
    // A failed image load from create ends here as well. Positive cell sizes matter later, because
    // draw divides by them.
    if (!texture || itemWidth <= 0 || itemHeight <= 0) return nullptr;
    auto* label = new LabelAtlas();
    label->autorelease();
    label->texture_ = texture;
    texture->retain();
    label->itemWidth_ = itemWidth;
    label->itemHeight_ = itemHeight;
    label->startChar_ = startChar;
    label->setString(text);
    return label;
}

LabelAtlas::~LabelAtlas() {
    if (texture_) texture_->release();
}

void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    setContentSize(Size(float(itemWidth_) * float(text_.size()), float(itemHeight_)));
}

void LabelAtlas::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // An image smaller than one cell gives 0 cells, so the test below skips each character before
    // anything is divided by columns.
    int columns = texture_->getPixelsWide() / itemWidth_;
    int cells = columns * (texture_->getPixelsHigh() / itemHeight_);
    Color4B color = Renderer::tint(getDisplayedColor(), getDisplayedOpacity());
    for (size_t i = 0; i < text_.size(); ++i) {
        // Compared as unsigned bytes, since a plain char may be negative above 127. With startChar
        // '.' the character '3' is cell 51 - 46 = 5, which in a grid of 4 columns is column 1, row
        // 1.
        int cell = int(static_cast<unsigned char>(text_[i])) - int(static_cast<unsigned char>(startChar_));
        if (cell < 0 || cell >= cells) continue;  // a character the image lacks leaves a gap
        Rect source(float(cell % columns * itemWidth_), float(cell / columns * itemHeight_), float(itemWidth_),
                    float(itemHeight_));
        renderer.drawRect(texture_, source, Rect(float(i) * float(itemWidth_), 0, float(itemWidth_), float(itemHeight_)),
                          nodeToWorld, color);
    }
}
