#pragma once

#include <string>

#include "engine/Node.h"

class Texture2D;

// A line (or block) of TrueType text. The text is drawn white into an image and tinted with the
// node colour, so setColor changes the text colour without new rendering.
class Label : public Node {
public:
    enum class Alignment { Left = -1, Center = 0, Right = 1 };

    // fontFile empty: the default font (DejaVu Sans).
    static Label* create(const std::string& text, const std::string& fontFile, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontFile(const std::string& fontFile);
    const std::string& getFontFile() const { return fontFile_; }
    void setFontSize(float fontSize);
    float getFontSize() const { return fontSize_; }
    // Wraps lines at this width in points; 0 breaks only at '\n'.
    void setWrapWidth(float width);
    void setAlignment(Alignment alignment);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Label() = default;
    ~Label() override;
    void refresh();

private:
    std::string text_;
    std::string fontFile_;
    float fontSize_ = 20;
    float wrapWidth_ = 0;
    Alignment alignment_ = Alignment::Left;
    Texture2D* texture_ = nullptr;
    float renderedScale_ = 1;  // screen pixels per point the texture was made for
};
