/*
 * Draws text as thick lines instead of font outlines: each character is looked up in a table of
 * digit strings, and each pair of neighbouring points becomes a round-ended capsule on the canvas.
 * drawStrokeText places the cells side by side and hands each to drawStrokeGlyph.
 */
#include "StrokeFont.h"

#include <cstring>

namespace artgen {

namespace {

// Each glyph is polylines on a 4 x 6 grid; a pair "xy" of digits is a point, a space breaks the line.
struct GlyphStrokes {
    char glyph;
    const char* strokes;
};

const GlyphStrokes kGlyphs[] = {
    {'0', "103041443515040110"},
    {'1', "112025 1535"},
    {'2', "01103041420545"},
    {'3', "011030414233 1333 3344351504"},
    {'4', "300343 3035"},
    {'5', "4000023243443505"},
    {'6', "3010010415354443321203"},
    {'7', "004015"},
    {'8', "103041423313020110 13334435150413"},
    {'9', "4130100102133342 41443515"},
    {'+', "0343 2125"},
    {'-', "0343"},
    {'.', "2525"},
    {'/', "4005"},
    {':', "2121 2424"},
    {'x', "0245 4205"},
    {'!', "2023 2525"},
    {'C', "4130100104153544"},
    {'R', "05003041423303 2345"},
    {'I', "1030 2025 1535"},
    {'T', "0040 2025"},
};

Vec point(char x, char y, Vec origin, float width, float height) {
    // Columns run 0 to 4 and rows 0 to 5, so both ends touch the cell edge: "25" in a 40 x 50 cell
    // lands at (20, 50) from its origin.
    return {origin.x + (x - '0') / 4.0f * width, origin.y + (y - '0') / 5.0f * height};
}

}  // namespace

void drawStrokeGlyph(Canvas& c, char glyph, Vec origin, float width, float height, float stroke, const Paint& paint) {
    for (const auto& g : kGlyphs) {
        if (g.glyph != glyph) continue;
        const char* s = g.strokes;
        size_t n = std::strlen(s);
        bool havePrev = false;
        Vec prev;
        // The second condition lets a space at the very end be consumed; a lone last digit has no
        // partner and is ignored.
        for (size_t i = 0; i + 1 < n || (i < n && s[i] == ' ');) {
            if (s[i] == ' ') {
                havePrev = false;
                ++i;
                continue;
            }
            Vec p = point(s[i], s[i + 1], origin, width, height);
            // A point repeated (as in "2425" for the dot) draws a short stroke.
            if (havePrev) c.fill(Shape::capsule(prev, p, stroke * 0.5f, stroke * 0.5f), paint);
            prev = p;
            havePrev = true;
            i += 2;
        }
        return;
    }
}

void drawStrokeText(Canvas& c, const std::string& text, Vec origin, float width, float height, float gap, float stroke,
                    const Paint& paint) {
    Vec at = origin;
    for (char ch : text) {
        drawStrokeGlyph(c, ch, at, width, height, stroke, paint);
        // Advances for characters without a glyph too, so a space leaves an empty cell.
        at.x += width + gap;
    }
}

}  // namespace artgen
