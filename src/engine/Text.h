#pragma once

#include <string>

#include "engine/Label.h"
#include "engine/Widget.h"

// A text widget: a TrueType label whose size the widget takes on. Its colour is the text colour.
class Text : public Widget {
public:
    static Text* create(const std::string& text = "", const std::string& fontFile = "", float fontSize = 20);

    void setString(const std::string& text);
    const std::string& getString() const { return label_->getString(); }
    void setFontSize(float size);
    float getFontSize() const { return label_->getFontSize(); }
    void setFontName(const std::string& fontFile);
    void setTextColor(const Color3B& color) { setColor(color); }
    // Wraps at the given width (points); 0 keeps one line per '\n'.
    void setWrapWidth(float width);
    void setAlignment(Label::Alignment alignment);
    Label* getLabel() const { return label_; }

    void setColor(const Color3B& color) override;

protected:
    Text();

private:
    void fit();
    Label* label_ = nullptr;
};
