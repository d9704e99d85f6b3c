// For looking only (with --contact): every enemy kind as the game shows it, at its scale and tint,
// beside the hero on each floor, so silhouettes and colours can be judged at a glance.
#include <algorithm>
#include <cmath>

#include "Families.h"
#include "Style.h"

namespace artgen {

namespace {

// Draws `src` scaled about its anchor, multiplied by `tint` (as the game's sprite colour does).
void placeSprite(Image& dst, const Image& src, Vec at, Vec anchor, float scale, Color tint) {
    int w = static_cast<int>(src.width() * scale), h = static_cast<int>(src.height() * scale);
    int x0 = static_cast<int>(at.x - anchor.x * w), y0 = static_cast<int>(at.y - (1.0f - anchor.y) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int sx = std::min(src.width() - 1, static_cast<int>(x / scale)), sy = std::min(src.height() - 1, static_cast<int>(y / scale));
            const float* p = src.pixel(sx, sy);
            if (p[3] <= 0) continue;
            Color c{p[0] / p[3] * tint.r, p[1] / p[3] * tint.g, p[2] / p[3] * tint.b, 1};
            dst.blend(x0 + x, y0 + y, c, p[3]);
        }
    }
}

struct Kind {
    Image (*source)();
    Vec anchor;
    float scale;
    Color tint;
};

}  // namespace

void makePreview(Output& out, const Tables&) {
    if (!out.wantsContacts()) return;
    const Color none{1, 1, 1, 1};
    auto t = [](int r, int g, int b) { return rgb(r, g, b); };
    const Kind kinds[] = {
        {zombieStatueSource, {0.5f, 0.36f}, 0.8f, none},           // 1
        {zombieStatueSource, {0.5f, 0.36f}, 0.9f, t(99, 99, 99)},  // 2
        {zombieStatueSource, {0.5f, 0.36f}, 0.8f, t(112, 233, 127)},   // 3 spitter
        {zombieStatueSource, {0.5f, 0.36f}, 0.8f, t(255, 96, 15)},     // 4 runner
        {zombieStatueSource, {0.5f, 0.36f}, 1.5f, t(35, 35, 35)},      // zombie boss
        {ogreStatueSource, {0.5f, 0.4f}, 1.2f, t(150, 150, 150)},      // ogre
        {ogreStatueSource, {0.5f, 0.4f}, 1.6f, t(105, 65, 65)},        // ogre boss
        {trollStatueSource, {0.5f, 0.38f}, 1.6f, none},
        {vampireStatueSource, {0.5f, 0.36f}, 1.6f, none},
        {spawnerStatueSource, {0.5f, 0.5f}, 1.0f, t(112, 233, 127)},
        {golemStatueSource, {0.5f, 0.5f}, 1.6f, none},
        {werewolfStatueSource, {0.5f, 0.5f}, 1.6f, none},
        {wyvernStatueSource, {0.5f, 0.6617647f}, 1.6f, none},
    };
    for (int f : {1, 3, 4, 6}) {
        Image view(800, 600);
        const Style& s = style();
        for (int y = 0; y < view.height(); ++y)
            for (int x = 0; x < view.width(); ++x) view.blend(x, y, s.floorBase[f], 1);
        float x = 60;
        int row = 0;
        for (const auto& k : kinds) {
            Image src = k.source();
            float w = src.width() * k.scale;
            if (x + w * 0.8f > view.width() - 20) {
                x = 60;
                ++row;
            }
            placeSprite(view, src, {x + w * 0.3f, 110.0f + row * 190}, k.anchor, k.scale, k.tint);
            x += w * 0.75f + 10;
        }
        placeSprite(view, heroSprite(), {80, 520}, {0.45f, 0.3f}, 0.55f, none);
        out.writeContact("lineup_" + std::to_string(f), view.width(), view.height(), view.toRgba8());
    }
}

}  // namespace artgen
