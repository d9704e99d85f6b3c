/*
 * Shows text through a child label cut from a character image, and takes that child's size. The
 * create() variants end in the same set-up: a path is first turned into a texture by the cache,
 * then setProperty() builds the child. Until that succeeds there is no child, and the other
 * setters only store their value.
 */
#include "engine/TextAtlas.h"

#include "engine/LabelAtlas.h"
#include "engine/TextureCache.h"

TextAtlas* TextAtlas::create() {
    auto* widget = new TextAtlas();
    widget->autorelease();
    return widget;
}

TextAtlas* TextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                             char startChar) {
    TextAtlas* widget = create();
    widget->setProperty(text, charMapFile, itemWidth, itemHeight, startChar);
    return widget;
}

TextAtlas::TextAtlas() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

TextAtlas* TextAtlas::create(const std::string& text, Texture2D* charMap, int itemWidth, int itemHeight,
                             char startChar) {
    TextAtlas* widget = create();
    widget->setProperty(text, charMap, itemWidth, itemHeight, startChar);
    return widget;
}

bool TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                            char startChar) {
    return setProperty(text, TextureCache::getInstance()->addImage(charMapFile), itemWidth, itemHeight, startChar);
}

bool TextAtlas::setProperty(const std::string& text, Texture2D* charMap, int itemWidth, int itemHeight,
                            char startChar) {
    // The old child leaves before the pointer is overwritten, so a failed rebuild shows nothing
    // rather than the previous text.
    if (atlas_) atlas_->removeFromParent();
    atlas_ = LabelAtlas::createWithTexture(text, charMap, itemWidth, itemHeight, startChar);
    text_ = text;
    if (!atlas_) {
        setContentSize(Size());
        return false;
    }
    atlas_->setAnchorPoint(Vec2());
    // A new child knows nothing of a colour set earlier on the widget, so it is handed over here.
    atlas_->setColor(getColor());
    addChild(atlas_);
    setContentSize(atlas_->getContentSize());
    return true;
}

void TextAtlas::setString(const std::string& text) {
    // Stored even without a child, so getString() still answers with the latest text.
    text_ = text;
    if (!atlas_) return;
    atlas_->setString(text);
    setContentSize(atlas_->getContentSize());
}

void TextAtlas::setColor(const Color3B& color) {
    Widget::setColor(color);
    if (atlas_) atlas_->setColor(color);
}
