#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Surface;

// A rectangle of a texture, each row cut into runs of clear texels, full ones and the ones in
// between, found once. An upright sprite then skips a clear run whole, copies a full one and blends
// only the rest, instead of testing every four texels.
class TexelRuns {
public:
    enum class Kind : uint8_t { Clear, Full, Mixed };
    struct Run {
        uint16_t end;  // the column past the run, from the rectangle's left; the next run starts there
        Kind kind;
    };

    // texels: 32-bit words with alpha in the top byte (the rasterizer's copy); the rectangle is cut
    // to the surface.
    TexelRuns(SDL_Surface* texels, int x, int y, int width, int height);

    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The runs of the rectangle's row (0 = its top), left to right, the last ending at width().
    const Run* row(int row) const { return runs_.data() + rowStarts_[std::size_t(row)]; }

private:
    void addRun(int end, Kind kind);

    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    std::vector<uint32_t> rowStarts_;
    std::vector<Run> runs_;
};
