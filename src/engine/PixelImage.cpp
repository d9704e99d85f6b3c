/*
 * Keeps a picture as one array of colours, row after row from the top. Lines are drawn as a run of
 * small squares through fillRect(), which does the clipping for both, and savePng() lends the
 * array to SDL without copying it.
 */
#include "engine/PixelImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

// Sizes below 1 become 1, so there is at least one pixel. The array is sized from the members, not
// the raw arguments, and so relies on them being declared before it.
PixelImage::PixelImage(int width, int height, Color4B background)
    : width(std::max(1, width)), height(std::max(1, height)), pixels(size_t(this->width) * this->height, background) {}

Color4B PixelImage::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    return pixels[size_t(y) * width + x];
}

void PixelImage::fillRect(int x, int y, int w, int h, Color4B color) {
    // A rectangle at x -2 and 5 wide covers columns 0 to 2. One wholly off to the side gives right
    // below left, which the fill turns into an empty range.
    const int left = std::max(0, x), right = std::min(width, x + w);
    const int top = std::max(0, y), bottom = std::min(height, y + h);
    for (int row = top; row < bottom; ++row)
        std::fill(pixels.begin() + size_t(row) * width + left, pixels.begin() + size_t(row) * width + std::max(left, right),
                  color);
}

void PixelImage::drawLine(int x0, int y0, int x1, int y1, Color4B color, int thickness) {
    // One step per pixel of the longer direction leaves no gaps; the minimum of 1 keeps a single
    // point from dividing by zero.
    const int steps = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
    const int half = thickness / 2;
    for (int i = 0; i <= steps; ++i) {
        const int x = x0 + static_cast<int>(std::lround(double(x1 - x0) * i / steps));
        const int y = y0 + static_cast<int>(std::lround(double(y1 - y0) * i / steps));
        fillRect(x - half, y - half, thickness, thickness, color);
    }
}

bool PixelImage::savePng(const std::string& path) const {
    // SDL reads the buffer in place: Color4B is four bytes in R, G, B, A order.
    static_assert(sizeof(Color4B) == 4);
    // The surface only borrows the pixels, so freeing it below leaves the array intact.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color4B*>(pixels.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        std::fprintf(stderr, "png: cannot make a surface: %s\n", SDL_GetError());
        return false;
    }
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) std::fprintf(stderr, "png: cannot write '%s': %s\n", path.c_str(), SDL_GetError());
    SDL_FreeSurface(surface);
    return saved;
}
