#pragma once

#include <cstdint>
#include <vector>

#include "engine/OpaqueCopy.h"

struct SDL_Surface;
class Texture2D;

// Headless, the frame's backdrop (opaque pictures over the whole target, drawn first: the battle
// floor) stays in the target from one frame to the next. What is drawn over it is kept as cells of
// 16 x 16 pixels; when the next frame's backdrop is the same picture on the same pixels, only
// those cells are copied again. Every drawing into the target after the backdrop must be marked.
class KeptBackdrop {
public:
    // Copies the backdrop: pieces of texels (the texture's, as the rasterizer takes them), the
    // whole of it unless the target holds it under the cells marked since the last one.
    void draw(SDL_Surface* target, const Texture2D* texture, SDL_Surface* texels,
              const std::vector<OpaqueCopy::Piece>& pieces);
    // Target pixels [left, right) x [top, bottom) drawn over; any part of them, cut to the target.
    void markDrawn(int left, int top, int right, int bottom);
    // The target holds something unknown (it was cleared, or drawn by SDL unmarked): the next
    // backdrop is copied whole.
    void forget() { texture_ = nullptr; }
    // The texture is dropped: a backdrop of it is forgotten.
    void forget(const Texture2D* texture) {
        if (texture == texture_) forget();
    }

private:
    static constexpr int kCell = 16;  // pixels a side

    void startOver(SDL_Surface* target, const Texture2D* texture, const std::vector<OpaqueCopy::Piece>& pieces);

    const Texture2D* texture_ = nullptr;  // of the backdrop the target holds; null: none known
    std::vector<OpaqueCopy::Piece> pieces_;
    int width_ = 0, height_ = 0;
    int columns_ = 0, rows_ = 0, wordsPerRow_ = 0;
    std::vector<uint64_t> drawn_;  // a bit per cell drawn over, a row of cells at a time
};
