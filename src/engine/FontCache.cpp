/*
 * Opens TrueType fonts through SDL_ttf when first asked for and renders text with them. renderText
 * lets fontFor choose the file, and getFont turns it into a handle through open, trying the
 * default font second. The cache owns the handles and closes them when it is destroyed, so a
 * caller of getFont must not close one.
 */
#include "engine/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>

#include "engine/FileUtils.h"

FontCache* FontCache::getInstance() {
    static FontCache instance;
    return &instance;
}

FontCache::~FontCache() {
    // Fonts are closed before TTF_Quit, because a font cannot be closed once the library has shut
    // down.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (TTF_WasInit()) TTF_Quit();
}

TTF_Font* FontCache::open(const std::string& fontFile, int pointSize) {
    auto key = std::make_pair(fontFile, pointSize);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second;
    // This failure is not stored in fonts_, so the next call tries to start SDL_ttf again.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        std::fprintf(stderr, "fonts: cannot start SDL_ttf: %s\n", TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = nullptr;
    std::string path = FileUtils::getInstance()->fullPathForFilename(fontFile);
    if (!path.empty()) font = TTF_OpenFont(path.c_str(), pointSize);
    // reported_ goes by file alone: a file that fails at sizes 12 and 20 leaves two null entries
    // in fonts_ but prints one line.
    if (!font && !reported_[fontFile]) {
        reported_[fontFile] = true;
        std::fprintf(stderr, "fonts: cannot open '%s'\n", fontFile.c_str());
    }
    fonts_[key] = font;  // a failure is remembered too, so a missing font is not looked for every frame
    return font;
}

TTF_Font* FontCache::getFont(const std::string& fontFile, int pointSize) {
    // Sizes 0 and -5 become 1 and share its cache entry.
    pointSize = std::max(1, pointSize);
    TTF_Font* font = fontFile.empty() ? nullptr : open(fontFile, pointSize);
    return font ? font : open(defaultFontFile, pointSize);
}

namespace {

// True when the UTF-8 text holds a character of the CJK blocks (U+2E80 to U+DFFF) or a full-width form.
bool hasCjkCharacter(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        auto lead = static_cast<unsigned char>(text[i]);
        // Only three-byte sequences can encode the ranges below. Continuation bytes lie under
        // 0xE0, so stepping byte by byte skips them, and a sequence cut off at the end is not read
        // past.
        if (lead < 0xE0 || lead >= 0xF0 || i + 2 >= text.size()) continue;
        // E4 B8 AD gives 0x4000 | 0xE00 | 0x2D = 0x4E2D, which is in the first range.
        unsigned codepoint = (lead & 0x0Fu) << 12 | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6 |
                             (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
        if (codepoint >= 0x2E80 && codepoint < 0xE000) return true;
        if (codepoint >= 0xFF00 && codepoint < 0xFFF0) return true;
    }
    return false;
}

}  // namespace

const std::string& FontCache::fontFor(const std::string& text, const std::string& fontFile) const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string cjk = cjkFontFile;
    bool asksForDefault = fontFile.empty() || fontFile == defaultFontFile;
    return asksForDefault && hasCjkCharacter(text) ? cjk : fontFile;
}

Texture2D* FontCache::renderText(const std::string& text, const std::string& fontFile, int pointSize, int wrapWidth,
                                 int alignment) {
    if (text.empty()) return nullptr;
    TTF_Font* font = getFont(fontFor(text, fontFile), pointSize);
    if (!font) return nullptr;
    // Alignment is kept in the font handle, which other texts share, so it is set before each
    // rendering.
    TTF_SetFontWrappedAlign(font, alignment < 0 ? TTF_WRAPPED_ALIGN_LEFT
                                  : alignment == 0 ? TTF_WRAPPED_ALIGN_CENTER
                                                   : TTF_WRAPPED_ALIGN_RIGHT);
    SDL_Color white{255, 255, 255, 255};
    // Wrapped rendering also breaks at '\n'; a width of 0 means "only at '\n'".
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, Uint32(std::max(0, wrapWidth)));
    if (!surface) return nullptr;
    return Texture2D::createWithSurface(surface, "<text>");
}
