#pragma once

// How the headless rasterizer turns a texel and the pixel under it into the new pixel: blends on
// premultiplied ARGB words, one at a time or (SSE2) four, and the shading types its walk takes
// (plain, tinted or added, or graded across a triangle). Only the rasterizer includes this.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "engine/Geometry.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pixel_shades {

constexpr float kOne = 65536;  // 1.0 in 16.16 fixed point

// Target and texel words are ARGB8888, texels premultiplied (see premultiplied()). The scalar
// blends work on whole words, two channels at a time in 16-bit lanes (red and blue, then alpha and
// green).
constexpr uint32_t kLanes = 0x00ff00ffu;
constexpr uint32_t kAlpha = 0xff000000u;

// A texel's word.
inline uint32_t wordAt(const uint8_t* texel) {
    uint32_t word;
    std::memcpy(&word, texel, 4);
    return word;
}

// x * by / 256 rounded, for both lanes of x (each at most 255, by at most 256) at once.
inline uint32_t scaleLanes(uint32_t x, uint32_t by) { return ((x * by + 0x00800080u) >> 8) & kLanes; }

// Lanes holding sums up to 510, held at 255: a lane over 255 has its bit 8 set.
inline uint32_t saturated(uint32_t lanes) { return (lanes | ((lanes >> 8) & 0x00010001u) * 255) & kLanes; }

// One channel times factor / 256, rounded.
inline uint32_t scaleChannel(uint32_t channel, uint32_t factor) { return (channel * factor + 128) >> 8; }

// Alpha as a weight out of 256: 255 becomes 256, so a full texel lands exactly and a clear one
// leaves the pixel as it was. No branch per pixel: sprite edges would mispredict it.
inline uint32_t weight(uint32_t alpha) { return alpha + (alpha >> 7); }

// A premultiplied texel over the pixel: what shows through is the pixel times 1 - alpha.
inline uint32_t blendOver(uint32_t pixel, uint32_t texel) {
    const uint32_t through = 256 - weight(texel >> 24);
    return saturated((texel & kLanes) + scaleLanes(pixel & kLanes, through)) |
           saturated(((texel >> 8) & kLanes) + scaleLanes((pixel >> 8) & kLanes, through)) << 8;
}

// pixel + texel, each channel held at 255; the pixel's alpha is kept.
inline uint32_t blendAdd(uint32_t pixel, uint32_t texel) {
    const uint32_t low = saturated((pixel & kLanes) + (texel & kLanes));
    const uint32_t green = saturated(((pixel >> 8) & 0xffu) + ((texel >> 8) & 0xffu));
    return (pixel & kAlpha) | low | green << 8;
}

#if defined(__SSE2__)
// Four pixels at once as the scalar blends do one, each channel in a 16-bit lane. Words lie in
// memory as B, G, R, A on x86; factors are per lane in that order, out of 256.
inline __m128i scaleFour(__m128i lanes, __m128i factors) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(lanes, factors), _mm_set1_epi16(128)), 8);
}

template <bool tinted>
inline __m128i overFour(__m128i pixels, __m128i texels, __m128i factors) {
    const __m128i zero = _mm_setzero_si128();
    const auto half = [&](__m128i source, __m128i target) {
        if (tinted) source = scaleFour(source, factors);
        __m128i w = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        w = _mm_add_epi16(w, _mm_srli_epi16(w, 7));
        return _mm_add_epi16(source, scaleFour(target, _mm_sub_epi16(_mm_set1_epi16(256), w)));
    };
    return _mm_packus_epi16(half(_mm_unpacklo_epi8(texels, zero), _mm_unpacklo_epi8(pixels, zero)),
                            half(_mm_unpackhi_epi8(texels, zero), _mm_unpackhi_epi8(pixels, zero)));
}

inline __m128i addFour(__m128i pixels, __m128i texels, __m128i factors) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i source = _mm_packus_epi16(scaleFour(_mm_unpacklo_epi8(texels, zero), factors),
                                            scaleFour(_mm_unpackhi_epi8(texels, zero), factors));
    return _mm_adds_epu8(pixels, _mm_andnot_si128(_mm_set1_epi32(int(kAlpha)), source));
}

// The first count (1 to 3) of four words, the rest zero: nothing past them is read.
inline __m128i loadFew(const void* words, int count) {
    const auto* bytes = static_cast<const uint8_t*>(words);
    if (count == 1) return _mm_cvtsi32_si128(int(wordAt(bytes)));
    const __m128i two = _mm_loadl_epi64(static_cast<const __m128i*>(words));
    return count == 2 ? two : _mm_unpacklo_epi64(two, _mm_cvtsi32_si128(int(wordAt(bytes + 8))));
}

// Stores the first count (1 to 3) of four words.
inline void storeFew(uint32_t* words, __m128i four, int count) {
    if (count == 1) {
        words[0] = uint32_t(_mm_cvtsi128_si32(four));
        return;
    }
    _mm_storel_epi64(reinterpret_cast<__m128i*>(words), four);
    if (count == 3) words[2] = uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(four, 8)));
}

// Four texels with full alpha.
inline bool opaqueFour(__m128i texels) {
    const __m128i alpha = _mm_set1_epi32(int(kAlpha));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(texels, alpha), alpha)) == 0xffff;
}

// Four clear texels: premultiplied, all their bytes are zero.
inline bool clearFour(__m128i texels) {
    return _mm_movemask_epi8(_mm_cmpeq_epi32(texels, _mm_setzero_si128())) == 0xffff;
}
#endif

// The tint as factors out of 256 for premultiplied channels: each colour carries the opacity too.
struct TintFactors {
    explicit TintFactors(Color4B tint)
        : alpha(weight(tint.a)),
          red(scaleChannel(weight(tint.r), alpha)),
          green(scaleChannel(weight(tint.g), alpha)),
          blue(scaleChannel(weight(tint.b), alpha)) {}
    uint32_t operator()(uint32_t texel) const {
        return scaleChannel(texel >> 24, alpha) << 24 | scaleChannel((texel >> 16) & 0xffu, red) << 16 |
               scaleChannel((texel >> 8) & 0xffu, green) << 8 | scaleChannel(texel & 0xffu, blue);
    }
#if defined(__SSE2__)
    __m128i lanes() const {
        return _mm_set_epi16(short(alpha), short(red), short(green), short(blue), short(alpha), short(red),
                             short(green), short(blue));
    }
#endif
    uint32_t alpha, red, green, blue;
};

// A shade whose colour is the same over the whole shape: nothing to follow along a row.
struct Uniform {
    // A sprite's rows seldom stray past its texels; held rows go texel by texel.
    static constexpr bool kHeldFourAtATime = false;
    void startRow(float, float) const {}
    void pass(int) const {}
};

// What covered pixels become, for each way of drawing, one at a time or (SSE2) four.
struct PlainOver : Uniform {
    static constexpr bool kCopiesFull = true;  // untinted: a full texel is the pixel
    uint32_t operator()(uint32_t pixel, uint32_t texel) const { return blendOver(pixel, texel); }
#if defined(__SSE2__)
    __m128i four(__m128i pixels, __m128i texels) const { return overFour<false>(pixels, texels, texels); }
#endif
};

// Tinted or faded, blended over or added.
template <bool additive>
struct Tinted : Uniform {
    static constexpr bool kCopiesFull = false;
    explicit Tinted(Color4B tint)
        : factors(tint)
#if defined(__SSE2__)
          ,
          lanes(factors.lanes())
#endif
    {
    }
    uint32_t operator()(uint32_t pixel, uint32_t texel) const {
        return additive ? blendAdd(pixel, factors(texel)) : blendOver(pixel, factors(texel));
    }
    TintFactors factors;
#if defined(__SSE2__)
    __m128i four(__m128i pixels, __m128i texels) const {
        return additive ? addFour(pixels, texels, lanes) : overFour<true>(pixels, texels, lanes);
    }
    __m128i lanes;
#endif
};

// Rounds half away from zero, as lround does, without the library call per row. Held well inside
// the range of int32_t: a sliver of a quad can make the values huge, and the rows that stray are
// held inside the texture anyway.
inline int32_t rounded(float x) {
    x = std::clamp(x, -1e9f, 1e9f);
    return int32_t(x >= 0 ? x + 0.5f : x - 0.5f);
}

// Tinted by a colour that changes across a triangle (a trail fading along its length), as SDL
// interpolates its vertex colours. The walk sets the colour at a row's first pixel from where that
// pixel lies (s across, t up); it then steps per pixel in 16.16 fixed point. Each texel is scaled
// by the colour and then by its opacity, so that no factor needs more than 16 bits.
template <bool additive>
struct Graded {
    static constexpr bool kCopiesFull = false;
    // A streak's thin rows mostly stray past its texels: held, they go four at a time.
    static constexpr bool kHeldFourAtATime = true;
    // Channels in the order the words lie in memory on x86: blue, green, red, alpha.
    Graded(const Color4B colours[3], float sPerX, float tPerX) {
        const auto channels = [](Color4B c) {
            return std::array<float, 4>{float(c.b), float(c.g), float(c.r), float(c.a)};
        };
        const std::array<float, 4> first = channels(colours[0]), second = channels(colours[1]),
                                   third = channels(colours[2]);
        for (int k = 0; k < 4; ++k) {
            base[k] = first[k], perS[k] = second[k] - first[k], perT[k] = third[k] - first[k];
            step[k] = rounded((sPerX * perS[k] + tPerX * perT[k]) * kOne);
        }
    }
    void startRow(float s, float t) const {
        for (int k = 0; k < 4; ++k) at[k] = rounded((base[k] + s * perS[k] + t * perT[k]) * kOne);
    }
    void pass(int pixels) const {
        for (int k = 0; k < 4; ++k) at[k] += step[k] * pixels;
    }
    uint32_t operator()(uint32_t pixel, uint32_t texel) const {
        uint32_t weights[4];
        for (int k = 0; k < 4; ++k) weights[k] = weight(uint32_t(std::clamp(at[k] >> 16, 0, 255)));
        pass(1);
        uint32_t tinted = scaleChannel(texel >> 24, weights[3]) << 24;
        for (int k = 0; k < 3; ++k) {
            const uint32_t channel = (texel >> (8 * k)) & 0xffu;
            tinted |= scaleChannel(scaleChannel(channel, weights[k]), weights[3]) << (8 * k);
        }
        return additive ? blendAdd(pixel, tinted) : blendOver(pixel, tinted);
    }
#if defined(__SSE2__)
    __m128i four(__m128i pixels, __m128i texels) const {
        const __m128i zero = _mm_setzero_si128();
        const __m128i colour0 = _mm_load_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i perPixel = _mm_load_si128(reinterpret_cast<const __m128i*>(step));
        const __m128i colour1 = _mm_add_epi32(colour0, perPixel), colour2 = _mm_add_epi32(colour1, perPixel);
        const __m128i colour3 = _mm_add_epi32(colour2, perPixel);
        _mm_store_si128(reinterpret_cast<__m128i*>(at), _mm_add_epi32(colour3, perPixel));
        // Two pixels' texels in 16-bit lanes, tinted by their two colours.
        const auto half = [&](__m128i source, __m128i first, __m128i second) {
            __m128i colour = _mm_packs_epi32(_mm_srai_epi32(first, 16), _mm_srai_epi32(second, 16));
            colour = _mm_min_epi16(_mm_max_epi16(colour, zero), _mm_set1_epi16(255));
            const __m128i weights = _mm_add_epi16(colour, _mm_srli_epi16(colour, 7));
            const __m128i opacity =
                _mm_shufflehi_epi16(_mm_shufflelo_epi16(weights, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
            // The alpha lane is scaled by the opacity alone.
            const __m128i tint = _mm_or_si128(_mm_and_si128(weights, _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1)),
                                              _mm_set_epi16(256, 0, 0, 0, 256, 0, 0, 0));
            return scaleFour(scaleFour(source, tint), opacity);
        };
        const __m128i tinted = _mm_packus_epi16(half(_mm_unpacklo_epi8(texels, zero), colour0, colour1),
                                                half(_mm_unpackhi_epi8(texels, zero), colour2, colour3));
        if (additive) return _mm_adds_epu8(pixels, _mm_andnot_si128(_mm_set1_epi32(int(kAlpha)), tinted));
        return overFour<false>(pixels, tinted, tinted);
    }
#endif
    std::array<float, 4> base{}, perS{}, perT{};
    alignas(16) int32_t step[4] = {};
    alignas(16) mutable int32_t at[4] = {};  // the colour at the next pixel, stepped as the row is drawn
};

}  // namespace pixel_shades
