#pragma once

#include <string>

#include "engine/Widget.h"

class LabelAtlas;
class Texture2D;

// A text widget drawn from a character image (digits of the battle clock and the gold counter).
class TextAtlas : public Widget {
public:
    static TextAtlas* create();
    static TextAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                             char startChar);
    static TextAtlas* create(const std::string& text, Texture2D* charMap, int itemWidth, int itemHeight,
                             char startChar);

    // False (and nothing shown) when the image cannot be loaded.
    bool setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                     char startChar);
    bool setProperty(const std::string& text, Texture2D* charMap, int itemWidth, int itemHeight, char startChar);
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    void setColor(const Color3B& color) override;

protected:
    TextAtlas();

private:
    LabelAtlas* atlas_ = nullptr;
    std::string text_;
};
