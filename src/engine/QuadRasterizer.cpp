#include "engine/QuadRasterizer.h"

#include <SDL.h>

#include "engine/PixelShades.h"
#include "engine/RowBounds.h"
#include "engine/TexelRuns.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using namespace pixel_shades;
using namespace row_bounds;

constexpr int kRowsAhead = 2;  // how far ahead the upright walk asks for its rows

// The shape's rows of covered pixels, each walked with one shading.
struct Walk {
    SDL_Surface* target;
    const uint8_t* texels;
    int texturePitch;
    int rowFirst, rowLast, columnFirst, columnLast;
    Vec2 origin;
    float sPerX, sPerY, tPerX, tPerY;
    bool triangle;  // only the half with s + t < 1
    // The texture point (texture pixels) at the origin, and its change with s and with t.
    float u0, v0, uPerS, uPerT, vPerS, vPerT;
    int32_t uStep, vStep;  // texture coordinates per pixel across a row, 16.16 fixed point
    int texelLeft, texelRight, texelTop, texelBottom;
    const TexelRuns* runs;  // of the texels drawn, or null
    // A texel's column and row, and the texture's pitch in words, each fit a signed 16-bit lane
    // (frame copies always do): four texel addresses come from one multiply-add.
    bool pairsFit;
    // A quantity along a diagonal of the texture (u + v or u - v), scaled so that the pixels whose
    // texels may show have it in [0, 1): its value at a row's column 0 is base + perS s + perT t.
    struct Diagonal {
        float base, perS, perT, columnsPerUnit;
    };
    bool cornersCut = false;  // rows leave out the pixels outside both diagonals' bounds
    Diagonal diagonals[2];
    // Neither turned nor sheared, a quad: every row covers the same columns from the same texture
    // column, u going with s alone.
    bool straight;

    // Where four rows in a row start: the columns each covers (first above last: none) and, at
    // column from (the first the shape's sides leave; first is there or later when corners are
    // cut), the place across the shape (s, t) and the texture point (16.16). Found at from and
    // stepped on to first, a pixel's texel is the one the uncut row gives it.
    struct RowStarts {
        alignas(16) int32_t first[4], last[4], from[4], u[4], v[4];
        alignas(16) float s[4], t[4];
    };

    // The blocks of four rows from row on, four rows at once where SSE2 is there: the same sums,
    // rounded the same way, as one row at a time. Short rows (a turned sprite's are some 25
    // pixels) spent half their time finding where they start; a call does a whole sprite's rows.
    void rowStarts(int row, int blocks, RowStarts* starts) const {
        const float xAtZero = 0.5f - origin.x;
#if defined(__SSE2__)
        const __m128 sAtZero = _mm_set1_ps(xAtZero * sPerX), tAtZero = _mm_set1_ps(xAtZero * tPerX);
        const __m128 sPerRow = _mm_set1_ps(sPerY), tPerRow = _mm_set1_ps(tPerY);
        const __m128 sPerColumn = _mm_set1_ps(sPerX), tPerColumn = _mm_set1_ps(tPerX);
        const float columnsPerS = columnsPer(sPerX), columnsPerT = columnsPer(tPerX);
        const float columnsPerSum = columnsPer(sPerX + tPerX);
        __m128i rows = _mm_add_epi32(_mm_set1_epi32(row), _mm_set_epi32(3, 2, 1, 0));
        for (RowStarts* block = starts; block < starts + blocks; ++block, rows = _mm_add_epi32(rows, _mm_set1_epi32(4))) {
            const __m128 dy = _mm_sub_ps(_mm_add_ps(_mm_cvtepi32_ps(rows), _mm_set1_ps(0.5f)), _mm_set1_ps(origin.y));
            const __m128 sAt = _mm_add_ps(sAtZero, _mm_mul_ps(dy, sPerRow));
            const __m128 tAt = _mm_add_ps(tAtZero, _mm_mul_ps(dy, tPerRow));
            __m128i first = _mm_set1_epi32(columnFirst), last = _mm_set1_epi32(columnLast);
            ColumnsInsideFour sides;
            sides.narrow(sAt, columnsPerS);
            sides.narrow(tAt, columnsPerT);
            if (triangle) sides.narrow(_mm_add_ps(sAt, tAt), columnsPerSum);
            sides.apply(first, last);
            __m128i kept = sides.kept;
            const __m128 columns = _mm_cvtepi32_ps(first);
            _mm_store_si128(reinterpret_cast<__m128i*>(block->from), first);
            if (cornersCut) {
                ColumnsInsideFour corners;
                for (const Diagonal& diagonal : diagonals) {
                    const __m128 at =
                        _mm_add_ps(_mm_add_ps(_mm_set1_ps(diagonal.base), _mm_mul_ps(sAt, _mm_set1_ps(diagonal.perS))),
                                   _mm_mul_ps(tAt, _mm_set1_ps(diagonal.perT)));
                    corners.narrow(at, diagonal.columnsPerUnit);
                }
                corners.apply(first, last);
                kept = _mm_and_si128(kept, corners.kept);
            }
            // A row left out keeps no column.
            last = _mm_or_si128(_mm_and_si128(kept, last), _mm_andnot_si128(kept, _mm_set1_epi32(INT32_MIN)));
            const __m128 sFirst = _mm_add_ps(sAt, _mm_mul_ps(sPerColumn, columns));
            const __m128 tFirst = _mm_add_ps(tAt, _mm_mul_ps(tPerColumn, columns));
            const auto fixedAt = [&](float base, float perS, float perT) {
                const __m128 at = _mm_add_ps(_mm_add_ps(_mm_set1_ps(base), _mm_mul_ps(sFirst, _mm_set1_ps(perS))),
                                             _mm_mul_ps(tFirst, _mm_set1_ps(perT)));
                return roundedFour(_mm_mul_ps(at, _mm_set1_ps(kOne)));
            };
            _mm_store_si128(reinterpret_cast<__m128i*>(block->first), first);
            _mm_store_si128(reinterpret_cast<__m128i*>(block->last), last);
            _mm_store_si128(reinterpret_cast<__m128i*>(block->u), fixedAt(u0, uPerS, uPerT));
            _mm_store_si128(reinterpret_cast<__m128i*>(block->v), fixedAt(v0, vPerS, vPerT));
            _mm_store_ps(block->s, sFirst);
            _mm_store_ps(block->t, tFirst);
        }
#else
        for (int k = 0; k < 4 * blocks; ++k) {
            RowStarts& block = starts[k / 4];
            const int lane = k % 4;
            const float dy = float(row + k) + 0.5f - origin.y;
            const float sAt = xAtZero * sPerX + dy * sPerY, tAt = xAtZero * tPerX + dy * tPerY;
            int first = columnFirst, last = columnLast;
            if (!columnsInside(sAt, columnsPer(sPerX), first, last) || !columnsInside(tAt, columnsPer(tPerX), first, last) ||
                (triangle && !columnsInside(sAt + tAt, columnsPer(sPerX + tPerX), first, last))) {
                last = INT32_MIN;
            }
            const float sFirst = sAt + sPerX * float(first), tFirst = tAt + tPerX * float(first);
            block.from[lane] = first, block.s[lane] = sFirst, block.t[lane] = tFirst;
            for (int d = 0; cornersCut && d < 2; ++d) {
                const Diagonal& diagonal = diagonals[d];
                if (!columnsInside(diagonal.base + sAt * diagonal.perS + tAt * diagonal.perT, diagonal.columnsPerUnit, first,
                                   last)) {
                    last = INT32_MIN;
                }
            }
            block.first[lane] = first, block.last[lane] = last;
            block.u[lane] = rounded((u0 + sFirst * uPerS + tFirst * uPerT) * kOne);
            block.v[lane] = rounded((v0 + sFirst * vPerS + tFirst * vPerT) * kOne);
        }
#endif
    }


    // upright: the texture row stays the same along a pixel row (no turn, no shear). Kept out of
    // line: folded into its caller, the pixel loop runs short of registers.
    template <bool upright, class Shade>
    [[gnu::noinline]] void run(const Shade& shade) const {
        constexpr int kBlocks = 16;  // a call's rows: most sprites' all
        RowStarts starts[kBlocks];
        for (int chunk = rowFirst; chunk <= rowLast; chunk += 4 * kBlocks) {
            const int blocks = std::min(kBlocks, (rowLast - chunk) / 4 + 1);
            rowStarts(chunk, blocks, starts);
            for (int k = 0; k < 4 * blocks && chunk + k <= rowLast; ++k) {
                const RowStarts& block = starts[k / 4];
                const int lane = k % 4;
                const int first = block.first[lane], last = block.last[lane];
                if (first > last) continue;
                const int row = chunk + k;
                auto* rowPixels = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + row * target->pitch);
                uint32_t* pixel = rowPixels + first;
                shade.startRow(block.s[lane], block.t[lane]);
                const int count = last - first + 1;
                // The pixels two rows on are a pitch away, where no prefetcher looks: ask for them
                // now, so that blending there does not wait on memory.
                if (row + kRowsAhead <= rowLast) {
                    prefetchLine(reinterpret_cast<const uint8_t*>(pixel) + kRowsAhead * target->pitch, count);
                }
                // Stepped on as the pixel loops step, wrapping alike.
                const int64_t skipped = first - block.from[lane];
                anySpan<upright>(pixel, count, int32_t(uint32_t(block.u[lane]) + uint32_t(skipped * uStep)),
                                 int32_t(uint32_t(block.v[lane]) + uint32_t(skipped * vStep)), shade);
            }
        }
    }

    // Upright, neither turned nor sheared (a particle, a minimap dot, a scaled button): every row
    // covers the same columns from the same texture column, found once; a row only finds its
    // texture row. The same sums as rowStarts, one row at a time, so the same pixels.
    template <class Shade>
    [[gnu::noinline]] void runUpright(const Shade& shade) const {
        const float xAtZero = 0.5f - origin.x;
        const float firstDy = float(rowFirst) + 0.5f - origin.y;
        const float sAt = xAtZero * sPerX + firstDy * sPerY;  // sPerY is nought: every row's
        int first = columnFirst, last = columnLast;
        if (!columnsInside(sAt, columnsPer(sPerX), first, last)) return;
        const int count = last - first + 1;
        const float sFirst = sAt + sPerX * float(first);
        const int32_t u = rounded((u0 + sFirst * uPerS) * kOne);  // uPerT is nought
        // Rounding may put a row's ends a texel beyond the rectangle: such rows hold every texel.
        const bool columnsWithin = within(u, texelLeft, texelRight) &&
                                   within(u + int64_t(uStep) * (count - 1), texelLeft, texelRight);
        for (int row = rowFirst; row <= rowLast; ++row) {
            const float dy = float(row) + 0.5f - origin.y;
            const float tAt = xAtZero * tPerX + dy * tPerY;
            if (!(tAt >= 0 && tAt < 1)) continue;
            const float tFirst = tAt + tPerX * float(first);
            shade.startRow(sFirst, tFirst);
            const int32_t v = rounded((v0 + sFirst * vPerS + tFirst * vPerT) * kOne);
            uint32_t* pixel =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + row * target->pitch) + first;
            if (row + kRowsAhead <= rowLast) {
                prefetchLine(reinterpret_cast<const uint8_t*>(pixel) + kRowsAhead * target->pitch, count);
            }
            if (columnsWithin && within(v, texelTop, texelBottom)) {
                span<true, false>(pixel, count, u, v, shade);
            } else {
                span<true, true>(pixel, count, u, v, shade);
            }
        }
    }

    // Upright at the picture's own size, with the picture's runs: every row covers the same columns
    // and reads its texels side by side, so a row skips its clear runs whole, copies its full ones
    // (untinted) and blends only the texels between. The columns and texel column are those the
    // general walk finds for each row, found once.
    template <class Shade>
    [[gnu::noinline]] void runSideBySide(const Shade& shade) const {
        const float dyFirst = float(rowFirst) + 0.5f - origin.y;
        const float sAt = (0.5f - origin.x) * sPerX + dyFirst * sPerY;
        int first = columnFirst, last = columnLast;
        if (!columnsInside(sAt, columnsPer(sPerX), first, last)) return;
        const int count = last - first + 1;
        const float sFirst = sAt + sPerX * float(first);
        const int32_t u = rounded((u0 + sFirst * uPerS) * kOne);
        const int texelColumn = u >> 16;
        const bool columnsKept = texelColumn >= std::max(texelLeft, runs->left()) &&
                                 texelColumn + count - 1 <= std::min(texelRight, runs->left() + runs->width() - 1);
        const int rowsFrom = std::max(texelTop, runs->top());
        const int rowsTo = std::min(texelBottom, runs->top() + runs->height() - 1);
        for (int row = rowFirst; row <= rowLast; ++row) {
            const float dy = float(row) + 0.5f - origin.y;
            const float tAt = (0.5f - origin.x) * tPerX + dy * tPerY;
            if (!(tAt >= 0 && tAt < 1)) continue;
            const float tFirst = tAt + tPerX * float(first);
            const int32_t v = rounded((v0 + sFirst * vPerS + tFirst * vPerT) * kOne);
            auto* rowPixels = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + row * target->pitch);
            uint32_t* pixel = rowPixels + first;
            const int texelRow = v >> 16;
            // A row here takes too little time for the next one's memory to come in meanwhile:
            // ask for the pixels and texels two rows on (measured: one row on barely pays, and
            // asking for a sprite's first texels at once as the general walk does costs more).
            if (row + kRowsAhead <= rowLast) {
                prefetchLine(reinterpret_cast<const uint8_t*>(pixel) + kRowsAhead * target->pitch, count);
            }
            if (!columnsKept || texelRow < rowsFrom || texelRow > rowsTo) {
                anySpan<true>(pixel, count, u, v, shade);
                continue;
            }
            prefetchLine(texels + std::min(texelRow + kRowsAhead, rowsTo) * texturePitch + texelColumn * 4, count);
            runsSpan(pixel, texels + texelRow * texturePitch + texelColumn * 4, runs->row(texelRow - runs->top()),
                     texelColumn - runs->left(), count, shade);
        }
    }

    // Asks for the cache lines of count words from start.
    static void prefetchLine(const void* start, int count) {
#if defined(__SSE2__)
        for (int ahead = 0; ahead < count + 16; ahead += 16) {
            _mm_prefetch(static_cast<const char*>(start) + ahead * 4, _MM_HINT_T0);
        }
#else
        (void)start, (void)count;
#endif
    }

    template <bool upright, class Shade>
    void anySpan(uint32_t* pixel, int count, int32_t u, int32_t v, const Shade& shade) const {
        // Rounding may put the ends of a row a texel beyond the rectangle; only such rows pay for
        // holding every texel inside.
        const int64_t uEnd = u + int64_t(uStep) * (count - 1), vEnd = v + int64_t(vStep) * (count - 1);
        const bool inside = within(u, texelLeft, texelRight) && within(uEnd, texelLeft, texelRight) &&
                            within(v, texelTop, texelBottom) && within(vEnd, texelTop, texelBottom);
        if (inside && !upright && pairsFit) {
            turnedSpan<false>(pixel, count, u, v, shade);
        } else if (Shade::kHeldFourAtATime && !upright && pairsFit && pairsHold(u, uEnd) && pairsHold(v, vEnd)) {
            turnedSpan<true>(pixel, count, u, v, shade);
        } else if (inside) {
            span<upright, false>(pixel, count, u, v, shade);
        } else {
            span<upright, true>(pixel, count, u, v, shade);
        }
    }

    // count pixels from texels side by side, in the runs from run on, column of the run's
    // rectangle being the first texel's.
    template <class Shade>
    static void runsSpan(uint32_t* pixel, const uint8_t* texel, const TexelRuns::Run* run, int column, int count,
                         const Shade& shade) {
        while (run->end <= column) ++run;
        for (const int end = column + count; column < end; ++run) {
            const int length = std::min(int(run->end), end) - column;
            if (Shade::kCopiesFull && run->kind == TexelRuns::Kind::Full) {
                copySideBySide(pixel, texel, length);
            } else if (run->kind != TexelRuns::Kind::Clear) {
                blendSideBySide(pixel, texel, length, shade);
            }
            pixel += length, texel += length * 4, column += length;
        }
    }

    // Every texel blended, none tested: a run's clear and full texels are few and land exactly.
    template <class Shade>
    static void blendSideBySide(uint32_t* pixel, const uint8_t* texel, int count, const Shade& shade) {
#if defined(__SSE2__)
        for (; count >= 4; count -= 4, pixel += 4, texel += 16) {
            auto* target = reinterpret_cast<__m128i*>(pixel);
            _mm_storeu_si128(target, shade.four(_mm_loadu_si128(target),
                                                _mm_loadu_si128(reinterpret_cast<const __m128i*>(texel))));
        }
        // The last one to three as four too: one blend costs less than three one at a time.
        if (count > 0) storeFew(pixel, shade.four(loadFew(pixel, count), loadFew(texel, count)), count);
#else
        for (; count > 0; --count, ++pixel, texel += 4) *pixel = shade(*pixel, wordAt(texel));
#endif
    }

    // Runs are short: a copy inline costs less than a call.
    static void copySideBySide(uint32_t* pixel, const uint8_t* texel, int count) {
#if defined(__SSE2__)
        for (; count >= 4; count -= 4, pixel += 4, texel += 16) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pixel),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(texel)));
        }
#endif
        for (; count > 0; --count, ++pixel, texel += 4) *pixel = wordAt(texel);
    }

    // upright, or sideBySide: upright at its own size with the texels' runs.
    template <bool upright, bool sideBySide = false>
    void shade(bool additive, Color4B tint) const {
        const auto walk = [&](const auto& shading) {
            if constexpr (sideBySide) {
                runSideBySide(shading);
            } else if (straight) {
                runUpright(shading);
            } else {
                run<upright>(shading);
            }
        };
        if (additive) {
            walk(Tinted<true>(tint));
        } else if (tint == Color4B{255, 255, 255, 255}) {
            walk(PlainOver{});
        } else {
            walk(Tinted<false>(tint));
        }
    }

    template <bool upright>
    void shadeGraded(bool additive, const Color4B colours[3]) const {
        if (additive) {
            run<upright>(Graded<true>(colours, sPerX, tPerX));
        } else {
            run<upright>(Graded<false>(colours, sPerX, tPerX));
        }
    }

    static bool within(int64_t fixed, int low, int high) { return (fixed >> 16) >= low && (fixed >> 16) <= high; }
    // A row from texel coordinate first to last (16.16) keeps every one in a signed 16-bit lane.
    static bool pairsHold(int64_t first, int64_t last) {
        return within(first, INT16_MIN, INT16_MAX) && within(last, INT16_MIN, INT16_MAX);
    }

    template <bool upright, bool held>
    const uint8_t* texelAt(const uint8_t* rowTexels, int32_t u, int32_t v) const {
        int texelX = u >> 16;
        if (held) texelX = std::clamp(texelX, texelLeft, texelRight);
        if (upright) return rowTexels + texelX * 4;
        int texelY = v >> 16;
        if (held) texelY = std::clamp(texelY, texelTop, texelBottom);
        return texels + texelY * texturePitch + texelX * 4;
    }

    // A turned row, four at a time. Its columns and rows are 16.16 lanes; each texel's column and
    // row make one pair of 16-bit lanes, and a multiply-add by (1, pitch in words) gives its place.
    // held: the row strays past the rectangle, and each pair is held inside it in its lanes.
    template <bool held, class Shade>
    void turnedSpan(uint32_t* pixel, int count, int32_t u, int32_t v, const Shade& shade) const {
#if defined(__SSE2__) && defined(__x86_64__)
        const auto* words = reinterpret_cast<const uint32_t*>(texels);
        __m128i us = _mm_add_epi32(_mm_set1_epi32(u), _mm_set_epi32(3 * uStep, 2 * uStep, uStep, 0));
        __m128i vs = _mm_add_epi32(_mm_set1_epi32(v), _mm_set_epi32(3 * vStep, 2 * vStep, vStep, 0));
        const __m128i uStep4 = _mm_set1_epi32(4 * uStep), vStep4 = _mm_set1_epi32(4 * vStep);
        const __m128i rowMask = _mm_set1_epi32(int(0xffff0000u));
        const __m128i byPitch = _mm_set1_epi32(texturePitch / 4 << 16 | 1);
        const __m128i lowest = _mm_set1_epi32(texelTop << 16 | texelLeft);
        const __m128i highest = _mm_set1_epi32(texelBottom << 16 | texelRight);
        const auto places = [&] {
            __m128i pairs = _mm_or_si128(_mm_srli_epi32(us, 16), _mm_and_si128(vs, rowMask));
            if (held) pairs = _mm_min_epi16(_mm_max_epi16(pairs, lowest), highest);
            return _mm_madd_epi16(pairs, byPitch);
        };
        for (; count >= 4; count -= 4, pixel += 4) {
            const __m128i at = places();
            us = _mm_add_epi32(us, uStep4), vs = _mm_add_epi32(vs, vStep4);
            const uint64_t low = uint64_t(_mm_cvtsi128_si64(at));
            const uint64_t high = uint64_t(_mm_cvtsi128_si64(_mm_unpackhi_epi64(at, at)));
            const __m128i texels4 =
                _mm_set_epi32(int(words[high >> 32]), int(words[uint32_t(high)]), int(words[low >> 32]), int(words[uint32_t(low)]));
            // Blended always, a clear or full texel landing exactly as well: a turned sprite's edges
            // cross the groups of four at every angle, and a test for clear or full groups
            // mispredicts there more than the blend costs.
            auto* target = reinterpret_cast<__m128i*>(pixel);
            _mm_storeu_si128(target, shade.four(_mm_loadu_si128(target), texels4));
        }
        if (count > 0) {
            // The last one to three as four too: the places past the row are not read (their texels
            // stay clear, which leaves a pixel as it is) and their pixels not written.
            alignas(16) uint32_t at[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(at), places());
            alignas(16) uint32_t texels4[4] = {};
            for (int i = 0; i < count; ++i) texels4[i] = words[at[i]];
            const __m128i blended =
                shade.four(loadFew(pixel, count), _mm_load_si128(reinterpret_cast<const __m128i*>(texels4)));
            storeFew(pixel, blended, count);
        }
#else
        span<false, held>(pixel, count, u, v, shade);
#endif
    }

    template <bool upright, bool held, class Shade>
    void span(uint32_t* pixel, int count, int32_t u, int32_t v, const Shade& shade) const {
        const uint8_t* rowTexels = texels + std::clamp(v >> 16, texelTop, texelBottom) * texturePitch;
#if defined(__SSE2__)
        if constexpr (!held) {
            // Upright at the picture's own size, four texels lie side by side: one load.
            const bool sideBySide = upright && uStep == int32_t(kOne);
            for (; count >= 4; count -= 4, pixel += 4) {
                __m128i texels4;
                if (sideBySide) {
                    texels4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texelAt<true, false>(rowTexels, u, v)));
                    u += 4 * uStep;
                } else {
                    // Into a register straight: four stores and one wide load would wait on each other.
                    const int32_t u1 = u + uStep, u2 = u1 + uStep, u3 = u2 + uStep;
                    const int32_t v1 = v + vStep, v2 = v1 + vStep, v3 = v2 + vStep;
                    texels4 = _mm_set_epi32(int(wordAt(texelAt<upright, false>(rowTexels, u3, v3))),
                                            int(wordAt(texelAt<upright, false>(rowTexels, u2, v2))),
                                            int(wordAt(texelAt<upright, false>(rowTexels, u1, v1))),
                                            int(wordAt(texelAt<upright, false>(rowTexels, u, v))));
                    u = u3 + uStep, v = v3 + vStep;
                }
                // Four clear texels (a sprite's margins) leave the pixels as they are.
                if (clearFour(texels4)) {
                    shade.pass(4);
                    continue;
                }
                auto* target = reinterpret_cast<__m128i*>(pixel);
                if (Shade::kCopiesFull && opaqueFour(texels4)) {
                    _mm_storeu_si128(target, texels4);
                } else {
                    _mm_storeu_si128(target, shade.four(_mm_loadu_si128(target), texels4));
                }
            }
            if (upright && count > 0) {
                // The last one to three as four too, only their texels read and their pixels written:
                // a small sprite's rows (a particle's) end in one more often than not. (Turned rows
                // come here seldom, and the code would crowd their own loop's registers.)
                alignas(16) uint32_t texels4[4] = {};
                for (int i = 0; i < count; ++i, u += uStep, v += vStep) {
                    texels4[i] = wordAt(texelAt<upright, false>(rowTexels, u, v));
                }
                storeFew(pixel, shade.four(loadFew(pixel, count), _mm_load_si128(reinterpret_cast<const __m128i*>(texels4))),
                         count);
                return;
            }
        }
#endif
        for (; count > 0; --count, ++pixel, u += uStep, v += vStep) {
            *pixel = shade(*pixel, wordAt(texelAt<upright, held>(rowTexels, u, v)));
        }
    }
};

// The diagonals' bounds for the walk: a texel (x, y) covers the texture points with u + v in
// [x + y, x + y + 2) and u - v in (x - y - 1, x - y + 1); the margin takes in far more than the
// fixed point's rounding can move a pixel's texel by, or a held row's texel clamped inside.
void cutCorners(Walk& walk, const QuadRasterizer::Diagonals& diagonals) {
    constexpr float kMargin = 2;
    const auto diagonal = [&](float sign, float low, float high) {
        const float span = high - low;
        Walk::Diagonal cut;
        cut.base = (walk.u0 + sign * walk.v0 - low) / span;
        cut.perS = (walk.uPerS + sign * walk.vPerS) / span;
        cut.perT = (walk.uPerT + sign * walk.vPerT) / span;
        cut.columnsPerUnit = columnsPer(cut.perS * walk.sPerX + cut.perT * walk.tPerX);
        return cut;
    };
    walk.diagonals[0] = diagonal(1, float(diagonals.sumLow) - kMargin, float(diagonals.sumHigh) + 2 + kMargin);
    walk.diagonals[1] =
        diagonal(-1, float(diagonals.differenceLow) - 1 - kMargin, float(diagonals.differenceHigh) + 1 + kMargin);
    walk.cornersCut = true;
}

// The parallelogram (or its triangle half) from origin along across and up, in target pixels, and
// the texture points at origin, origin + across and origin + up.
void fill(SDL_Surface* target, const SDL_Rect& clip, SDL_Surface* texture, Vec2 origin, Vec2 across, Vec2 up,
          const Vec2 texelCorners[3], bool triangle, const Color4B colours[3], bool additive, const TexelRuns* runs,
          const QuadRasterizer::Diagonals* diagonals) {
    const bool uniform = colours[0] == colours[1] && colours[1] == colours[2];
    const bool clear = colours[0].a == 0 && colours[1].a == 0 && colours[2].a == 0;
    if (clear || target->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        texture->format->format != SDL_PIXELFORMAT_ARGB8888) {
        return;
    }
    const float determinant = across.x * up.y - across.y * up.x;
    if (std::fabs(determinant) < 1e-4f) return;  // a line: nothing covered

    // Where a pixel centre p lies: s across, t up, both in [0, 1) inside.
    // s = (up.y (p.x - o.x) - up.x (p.y - o.y)) / det, t = (across.x (p.y - o.y) - across.y (p.x - o.x)) / det.
    Walk walk;
    walk.sPerX = up.y / determinant, walk.sPerY = -up.x / determinant;
    walk.tPerX = -across.y / determinant, walk.tPerY = across.x / determinant;
    walk.origin = origin;
    walk.triangle = triangle;

    const Vec2 corners[4] = {origin, origin + across, origin + up, origin + across + up};
    const int cornerCount = triangle ? 3 : 4;
    float minY = corners[0].y, maxY = corners[0].y;
    for (int i = 1; i < cornerCount; ++i) minY = std::min(minY, corners[i].y), maxY = std::max(maxY, corners[i].y);
    walk.columnLast = std::min(clip.x + clip.w, target->w) - 1;
    walk.rowFirst = std::max({int(std::floor(minY)), clip.y, 0});
    walk.rowLast = std::min({int(std::ceil(maxY)), clip.y + clip.h - 1, target->h - 1});
    walk.columnFirst = std::max(clip.x, 0);
    if (walk.rowFirst > walk.rowLast || walk.columnFirst > walk.columnLast) return;

    walk.u0 = texelCorners[0].x, walk.v0 = texelCorners[0].y;
    walk.uPerS = texelCorners[1].x - walk.u0, walk.vPerS = texelCorners[1].y - walk.v0;
    walk.uPerT = texelCorners[2].x - walk.u0, walk.vPerT = texelCorners[2].y - walk.v0;
    const float uPerX = walk.sPerX * walk.uPerS + walk.tPerX * walk.uPerT;
    const float vPerX = walk.sPerX * walk.vPerS + walk.tPerX * walk.vPerT;
    // More texels to a pixel than any texture is wide: a sliver seen edge on, nothing to draw, and
    // its steps would not fit the fixed point.
    constexpr float kMostTexelsPerPixel = 8192;
    if (std::fabs(uPerX) > kMostTexelsPerPixel || std::fabs(vPerX) > kMostTexelsPerPixel) return;
    walk.uStep = rounded(uPerX * kOne);
    walk.vStep = rounded(vPerX * kOne);
    // The texels a covered pixel may read: the texture rectangle spanned by the corners' points.
    Vec2 texelMin = texelCorners[0], texelMax = texelCorners[0];
    const Vec2 farCorner = texelCorners[1] + texelCorners[2] - texelCorners[0];
    for (const Vec2& point : {texelCorners[1], texelCorners[2], triangle ? texelCorners[0] : farCorner}) {
        texelMin = Vec2(std::min(texelMin.x, point.x), std::min(texelMin.y, point.y));
        texelMax = Vec2(std::max(texelMax.x, point.x), std::max(texelMax.y, point.y));
    }
    walk.texelLeft = std::clamp(int(std::lround(texelMin.x)), 0, texture->w - 1);
    walk.texelRight = std::clamp(int(std::lround(texelMax.x)) - 1, walk.texelLeft, texture->w - 1);
    walk.texelTop = std::clamp(int(std::lround(texelMin.y)), 0, texture->h - 1);
    walk.texelBottom = std::clamp(int(std::lround(texelMax.y)) - 1, walk.texelTop, texture->h - 1);
    walk.target = target;
    walk.texturePitch = texture->pitch;
    walk.runs = runs;
    constexpr int kMostInLane = 32767;
    walk.pairsFit = texture->pitch % 4 == 0 && texture->pitch / 4 <= kMostInLane && texture->w <= kMostInLane &&
                    texture->h <= kMostInLane;

    if (diagonals != nullptr && uniform && !triangle) cutCorners(walk, *diagonals);

    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    if (SDL_MUSTLOCK(texture)) SDL_LockSurface(texture);
    walk.texels = static_cast<const uint8_t*>(texture->pixels);
    walk.straight = !triangle && walk.sPerY == 0 && walk.tPerX == 0 && walk.uPerT == 0;
    // Rows all alike, each reading its texels side by side from the same column.
    const bool sideBySide = walk.straight && walk.uStep == int32_t(kOne);
    if (uniform && runs != nullptr && sideBySide) {
        walk.shade<true, true>(additive, colours[0]);
    } else {
        if (!uniform) {
            if (vPerX == 0) {
                walk.shadeGraded<true>(additive, colours);
            } else {
                walk.shadeGraded<false>(additive, colours);
            }
        } else if (vPerX == 0) {
            walk.shade<true>(additive, colours[0]);
        } else {
            walk.shade<false>(additive, colours[0]);
        }
    }
    if (SDL_MUSTLOCK(texture)) SDL_UnlockSurface(texture);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

}  // namespace

SDL_Surface* QuadRasterizer::premultiplied(SDL_Surface* image) {
    SDL_Surface* texels = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ARGB8888, 0);
    if (texels == nullptr) return nullptr;
    if (SDL_MUSTLOCK(texels)) SDL_LockSurface(texels);
    for (int row = 0; row < texels->h; ++row) {
        auto* word = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(texels->pixels) + row * texels->pitch);
        for (int column = 0; column < texels->w; ++column, ++word) {
            const uint32_t alpha = *word >> 24, by = weight(alpha);
            *word = alpha << 24 | scaleLanes(*word & kLanes, by) | scaleLanes((*word >> 8) & 0xffu, by) << 8;
        }
    }
    if (SDL_MUSTLOCK(texels)) SDL_UnlockSurface(texels);
    return texels;
}

void QuadRasterizer::draw(SDL_Surface* target, const SDL_Rect& clip, SDL_Surface* texture, const Quad& quad,
                          Color4B tint, bool additive, const TexelRuns* runs, const Diagonals* diagonals) {
    const Vec2 texels[3] = {{quad.uLeft, quad.vBottom}, {quad.uRight, quad.vBottom}, {quad.uLeft, quad.vTop}};
    const Color4B colours[3] = {tint, tint, tint};
    fill(target, clip, texture, quad.bottomLeft, quad.bottomRight - quad.bottomLeft, quad.topLeft - quad.bottomLeft,
         texels, false, colours, additive, runs, diagonals);
}

void QuadRasterizer::drawTriangle(SDL_Surface* target, const SDL_Rect& clip, SDL_Surface* texture,
                                  const Vec2 corners[3], const Vec2 texels[3], const Color4B colours[3],
                                  bool additive) {
    fill(target, clip, texture, corners[0], corners[1] - corners[0], corners[2] - corners[0], texels, true, colours,
         additive, nullptr, nullptr);
}
