#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/Texture2D.h"

typedef struct _TTF_Font TTF_Font;

// TrueType fonts opened once per file and size, and text rendered into white images that labels tint.
class FontCache {
public:
    static FontCache* getInstance();
    // The font used when a layout or label names none, or names one that cannot be opened.
    static constexpr const char* defaultFontFile = "fonts/DejaVuSans.ttf";
    // Used instead of the default font for text with Chinese, Japanese or Korean characters,
    // which DejaVu lacks.
    static constexpr const char* cjkFontFile = "fonts/WenQuanYiMicroHei.ttc";

    // Null (reported once per file) when neither the font nor the default font can be opened.
    TTF_Font* getFont(const std::string& fontFile, int pointSize);
    // The text as an anti-aliased white image; lines split at '\n', wrapped at wrapWidth pixels when
    // wrapWidth > 0, aligned -1 left, 0 centre, 1 right. Null for empty text or without a font.
    Texture2D* renderText(const std::string& text, const std::string& fontFile, int pointSize, int wrapWidth = 0,
                          int alignment = -1);

private:
    FontCache() = default;
    ~FontCache();
    TTF_Font* open(const std::string& fontFile, int pointSize);
    // The font to render text with: the CJK font when the text needs it and the default is asked for.
    const std::string& fontFor(const std::string& text, const std::string& fontFile) const;

    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::map<std::string, bool> reported_;
};
