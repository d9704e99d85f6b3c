/*
 * Repaints a backdrop by copying just the cells marked since the last draw, or the whole target
 * when the texture, the pieces or the target size differ from the remembered ones. markDrawn sets
 * bits in a bitmap shared with draw, which copies those cells and clears their bits. Marks must
 * therefore come after the backdrop they cover and before the next one.
 */
#include "engine/KeptBackdrop.h"

#include <SDL.h>

#include <algorithm>

void KeptBackdrop::draw(SDL_Surface* target, const Texture2D* texture, SDL_Surface* texels,
                        const std::vector<OpaqueCopy::Piece>& pieces) {
    if (texture == nullptr || texture != texture_ || pieces != pieces_ || target->w != width_ || target->h != height_) {
        startOver(target, texture, pieces);
        OpaqueCopy::copy(target, SDL_Rect{0, 0, target->w, target->h}, texels, pieces.data(), pieces.size());
        return;
    }
    // Each row of cells in runs of cells drawn over, copied again and then clean.
    for (int row = 0; row < rows_; ++row) {
        uint64_t* words = &drawn_[size_t(row) * wordsPerRow_];
        for (int column = 0; column < columns_;) {
            const auto isDrawn = [&](int c) { return (words[c / 64] >> (c % 64) & 1) != 0; };
            if (!isDrawn(column)) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < columns_ && isDrawn(column)) ++column;
            const SDL_Rect cells{first * kCell, row * kCell, (column - first) * kCell, kCell};
            OpaqueCopy::copy(target, cells, texels, pieces.data(), pieces.size());
        }
        std::fill(words, words + wordsPerRow_, 0);
    }
}

void KeptBackdrop::markDrawn(int left, int top, int right, int bottom) {
    // Without a known backdrop the next draw copies everything, so marks would add nothing.
    if (texture_ == nullptr) return;
    left = std::max(left, 0), top = std::max(top, 0);
    right = std::min(right, width_), bottom = std::min(bottom, height_);
    if (left >= right || top >= bottom) return;
    // right and bottom are exclusive, hence the - 1: pixels [10, 32) mark columns 0 and 1, not 2.
    const int firstColumn = left / kCell, lastColumn = (right - 1) / kCell;
    for (int row = top / kCell; row <= (bottom - 1) / kCell; ++row) {
        uint64_t* words = &drawn_[size_t(row) * wordsPerRow_];
        for (int column = firstColumn; column <= lastColumn; ++column) words[column / 64] |= uint64_t(1) << (column % 64);
    }
}

void KeptBackdrop::startOver(SDL_Surface* target, const Texture2D* texture,
                             const std::vector<OpaqueCopy::Piece>& pieces) {
    texture_ = texture;
    pieces_ = pieces;
    width_ = target->w, height_ = target->h;
    // Rounded up so that a partial cell at the edge has its own bit: a width of 100 gives 7
    // columns.
    columns_ = (width_ + kCell - 1) / kCell, rows_ = (height_ + kCell - 1) / kCell;
    wordsPerRow_ = (columns_ + 63) / 64;
    drawn_.assign(size_t(rows_) * wordsPerRow_, 0);
}
