#include "engine/TexelRuns.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace {

// Clear or full stretches shorter than this are blended with their neighbours: a run's start
// costs more than blending a few texels, and blending a clear or full texel lands it exactly.
constexpr int kShortestRun = 8;

TexelRuns::Kind kindOf(uint32_t word) {
    if (word == 0) return TexelRuns::Kind::Clear;  // premultiplied: a clear texel has no colour either
    return word >> 24 == 0xffu ? TexelRuns::Kind::Full : TexelRuns::Kind::Mixed;
}

}  // namespace

TexelRuns::TexelRuns(SDL_Surface* texels, int x, int y, int width, int height) {
    left_ = std::clamp(x, 0, texels->w), top_ = std::clamp(y, 0, texels->h);
    // Columns are kept in 16 bits: wider than any atlas.
    width_ = std::clamp(std::min(x + width, texels->w) - left_, 0, 0xffff);
    height_ = std::clamp(std::min(y + height, texels->h) - top_, 0, texels->h);
    rowStarts_.reserve(size_t(height_) + 1);
    if (SDL_MUSTLOCK(texels)) SDL_LockSurface(texels);
    for (int row = 0; row < height_; ++row) {
        rowStarts_.push_back(uint32_t(runs_.size()));
        const auto* words = static_cast<const uint8_t*>(texels->pixels) + (top_ + row) * texels->pitch + left_ * 4;
        for (int start = 0; start < width_;) {
            uint32_t word;
            std::memcpy(&word, words + start * 4, 4);
            const Kind kind = kindOf(word);
            int end = start + 1;
            for (; end < width_; ++end) {
                std::memcpy(&word, words + end * 4, 4);
                if (kindOf(word) != kind) break;
            }
            addRun(end, end - start < kShortestRun ? Kind::Mixed : kind);
            start = end;
        }
    }
    rowStarts_.push_back(uint32_t(runs_.size()));
    if (SDL_MUSTLOCK(texels)) SDL_UnlockSurface(texels);
}

void TexelRuns::addRun(int end, Kind kind) {
    const bool rowStarted = runs_.size() > rowStarts_.back();
    if (rowStarted && runs_.back().kind == kind) {
        runs_.back().end = uint16_t(end);
    } else {
        runs_.push_back({uint16_t(end), kind});
    }
}
