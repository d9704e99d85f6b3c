#pragma once

#include <string>
#include <vector>

#include "engine/Geometry.h"

// An RGBA picture drawn in memory with rectangles and lines and written as a PNG, for charts and
// other pictures made without a renderer. Pixel (0, 0) is the top left; drawing is clipped.
class PixelImage {
public:
    PixelImage(int width, int height, Color4B background);

    int getWidth() const { return width; }
    int getHeight() const { return height; }
    Color4B pixel(int x, int y) const;

    void fillRect(int x, int y, int w, int h, Color4B color);
    // A line `thickness` pixels wide from (x0, y0) to (x1, y1).
    void drawLine(int x0, int y0, int x1, int y1, Color4B color, int thickness = 1);

    // False (with a line on stderr) when the file cannot be written.
    bool savePng(const std::string& path) const;

private:
    int width;
    int height;
    std::vector<Color4B> pixels;
};
