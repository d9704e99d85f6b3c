#include "engine/OpaqueCopy.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/Renderer.h"

namespace {

// Beyond this a truncated coordinate would not fit an int; such quads are left to SDL.
constexpr float kFarthest = 1 << 24;

bool near(float x) { return std::fabs(x) < kFarthest; }

void copyRow(SDL_Surface* target, const SDL_Rect& clip, SDL_Surface* texels, const OpaqueCopy::Piece& piece, int row) {
    const int x0 = std::max({piece.x, clip.x, 0}), x1 = std::min({piece.x + piece.width, clip.x + clip.w, target->w});
    if (x1 <= x0) return;
    const auto* from = static_cast<const uint8_t*>(texels->pixels) + size_t(piece.sourceY + row - piece.y) * texels->pitch +
                       size_t(piece.sourceX + x0 - piece.x) * sizeof(uint32_t);
    auto* to = static_cast<uint8_t*>(target->pixels) + size_t(row) * target->pitch + size_t(x0) * sizeof(uint32_t);
    std::memcpy(to, from, size_t(x1 - x0) * sizeof(uint32_t));
}

}  // namespace

bool OpaqueCopy::place(const RenderVertex quad[4], int textureWidth, int textureHeight, Piece& piece) {
    const Color4B white{255, 255, 255, 255};
    if (std::any_of(quad, quad + 4, [&](const RenderVertex& corner) { return corner.color != white; })) return false;
    const Vec2 &bottomLeft = quad[0].position, &bottomRight = quad[1].position, &topRight = quad[2].position,
               &topLeft = quad[3].position;
    const bool upright = bottomLeft.x == topLeft.x && bottomRight.x == topRight.x && bottomLeft.y == bottomRight.y &&
                         topLeft.y == topRight.y && topLeft.x < bottomRight.x && topLeft.y < bottomRight.y;
    const Vec2 &first = quad[3].texCoord, &last = quad[1].texCoord;
    const bool unmirrored = quad[0].texCoord.x == first.x && quad[2].texCoord.x == last.x &&
                            quad[0].texCoord.y == last.y && quad[2].texCoord.y == first.y && first.x < last.x &&
                            first.y < last.y;
    if (!upright || !unmirrored || !near(topLeft.x) || !near(topLeft.y) || !near(bottomRight.x) ||
        !near(bottomRight.y)) {
        return false;
    }
    // As SDL finds its copy's rectangles from the vertices.
    const float texWidth = float(textureWidth), texHeight = float(textureHeight);
    const int sourceX = int(first.x * texWidth), sourceY = int(first.y * texHeight);
    const int sourceWidth = int(last.x * texWidth) - sourceX, sourceHeight = int(last.y * texHeight) - sourceY;
    piece = Piece{int(topLeft.x), int(topLeft.y), int(bottomRight.x - topLeft.x), int(bottomRight.y - topLeft.y),
                  sourceX, sourceY};
    return piece.width == sourceWidth && piece.height == sourceHeight && piece.width > 0 && piece.height > 0 &&
           sourceX >= 0 && sourceY >= 0 && sourceX + sourceWidth <= textureWidth &&
           sourceY + sourceHeight <= textureHeight;
}

void OpaqueCopy::copy(SDL_Surface* target, const SDL_Rect& clip, SDL_Surface* texels, const Piece* pieces,
                      size_t count) {
    // Pieces side by side on the same rows (a row of tiles) go row by row across them: the target and
    // the texels are then taken in address order, which the hardware prefetcher follows. The order of
    // the pieces on each row is kept, so where they overlap the later one shows.
    for (size_t first = 0; first < count;) {
        const Piece& band = pieces[first];
        size_t end = first + 1;
        while (end < count && pieces[end].y == band.y && pieces[end].height == band.height) ++end;
        const int y0 = std::max({band.y, clip.y, 0}), y1 = std::min({band.y + band.height, clip.y + clip.h, target->h});
        for (int row = y0; row < y1; ++row) {
            for (size_t i = first; i < end; ++i) copyRow(target, clip, texels, pieces[i], row);
        }
        first = end;
    }
}
