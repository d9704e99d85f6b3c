// A tiny stroke font (digits, signs and a few capitals) for number images and labels drawn into art.
#pragma once

#include <string>

#include "Raster.h"

namespace artgen {

// Draws `text` with its top-left at `origin`; glyphs are `width` x `height` pixels with `gap` between them.
void drawStrokeText(Canvas& canvas, const std::string& text, Vec origin, float width, float height, float gap, float stroke,
                    const Paint& paint);
// One glyph filling the cell whose top-left is `origin`.
void drawStrokeGlyph(Canvas& canvas, char glyph, Vec origin, float width, float height, float stroke, const Paint& paint);

}  // namespace artgen
