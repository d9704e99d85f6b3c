/*
 * Wraps one child label and keeps the widget's size equal to it: a setter that can change the
 * extent of the text passes the value on, then calls fit(). Changing the colour leaves the size
 * alone, so it skips that step.
 */
#include "engine/Text.h"

Text* Text::create(const std::string& text, const std::string& fontFile, float fontSize) {
    auto* widget = new Text();
    widget->autorelease();
    widget->label_->setFontFile(fontFile);
    widget->label_->setFontSize(fontSize);
    widget->setString(text);
    return widget;
}

Text::Text() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    label_ = Label::create("", "", 20);
    // A zero anchor lines the label up with the widget's own box, whatever the widget's anchor is.
    label_->setAnchorPoint(Vec2());
    addChild(label_);
}

void Text::fit() { setContentSize(label_->getContentSize()); }

void Text::setString(const std::string& text) {
    label_->setString(text);
    fit();
}

void Text::setFontSize(float size) {
    label_->setFontSize(size);
    fit();
}

void Text::setFontName(const std::string& fontFile) {
    label_->setFontFile(fontFile);
    fit();
}

void Text::setWrapWidth(float width) {
    label_->setWrapWidth(width);
    fit();
}

void Text::setAlignment(Label::Alignment alignment) {
    label_->setAlignment(alignment);
    fit();
}

void Text::setColor(const Color3B& color) {
    Widget::setColor(color);
    label_->setColor(color);
}
