// The battle's turned and scaled sprites drawn straight into an 800 x 480 target as a frame draws
// them: zombies turned at 0.8 of their size, blood prints turned and tinted, appear particles
// upright, tinted and scaled down. Before each pass a full screen is copied over the target, as the
// floor does, so the pixels come from memory as in a frame. Prints ticks (rdtsc where there is one)
// per covered pixel and per quad, the smallest pass's and the mean.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "BenchSupport.h"
#include "SheetFrames.h"
#include "engine/FrameTexels.h"

namespace {

constexpr int kWidth = bench::Screen::kWidth, kHeight = bench::Screen::kHeight;
constexpr int kPasses = 300;

struct Case {
    const char* name;
    const char* sheet;
    int quads;                 // a pass, about as many as a battle frame has
    bool turned;               // at every angle; upright otherwise
    float smallest, largest;   // the drawn size against the frame's
    Color4B tint;
};

const Case kCases[] = {
    {"zombie", "zombie", 110, true, 0.8f, 0.8f, {255, 255, 255, 255}},
    {"prints", "prints", 80, true, 1, 1, {150, 20, 20, 255}},
    {"appear", "appear", 200, false, 4.0f / 32, 22.0f / 32, {115, 204, 77, 200}},
};

struct Figures {
    double ticks = 0, pixels = 0, quads = 0, bestTicks = 0, bestPixels = 0;
};

void drawPass(bench::Screen& screen, bench::Sheet& sheet, FrameTexels& copies,
              const Case& drawn, int pass, Figures& figures) {
    screen.coverWithFloor();
    SDL_Surface* target = screen.target();
    const SDL_Rect clip{0, 0, kWidth, kHeight};
    double pixels = 0;
    const uint64_t start = bench::ticks();
    for (int i = 0; i < drawn.quads; ++i) {
        const OpaqueBounds::Box& box = sheet.boxes[size_t(i * 7919 + pass * 31) % sheet.boxes.size()];
        SDL_Surface* texels = drawn.turned ? copies.of(sheet.texels.get(), box) : sheet.texels.get();
        // Turned, the renderer hands over the copy of the frame and its diagonals.
        const int shiftX = drawn.turned ? box.x : 0, shiftY = drawn.turned ? box.y : 0;
        const float left = float(box.x - shiftX), top = float(box.y - shiftY);
        const QuadRasterizer::Diagonals diagonals{box.sumLow - shiftX - shiftY, box.sumHigh - shiftX - shiftY,
                                                  box.differenceLow - shiftX + shiftY, box.differenceHigh - shiftX + shiftY};
        const float scale = drawn.smallest + (drawn.largest - drawn.smallest) * float(i % 16) / 15;
        const float angle = drawn.turned ? float((i * 37 + pass * 11) % 360) * 3.14159265f / 180 : 0;
        const float halfWidth = float(box.width) * scale / 2, halfHeight = float(box.height) * scale / 2;
        // Anywhere on the screen, between pixels too, some cut by its edges.
        const Vec2 centre(float((i * 173 + pass * 59) % (kWidth + 40) - 20) + float(i % 4) * 0.25f,
                          float((i * 97 + pass * 23) % (kHeight + 40) - 20) + float(i % 3) * 0.3f);
        const float c = std::cos(angle), s = std::sin(angle);
        const auto at = [&](float x, float y) { return centre + Vec2(x * c - y * s, x * s + y * c); };
        const QuadRasterizer::Quad quad{at(-halfWidth, halfHeight), at(halfWidth, halfHeight), at(-halfWidth, -halfHeight),
                                        left, left + float(box.width), top + float(box.height), top};
        QuadRasterizer::draw(target, clip, texels, quad, drawn.tint, false, nullptr, drawn.turned ? &diagonals : nullptr);
        pixels += 4.0 * halfWidth * halfHeight;
    }
    const double spent = double(bench::ticks() - start);
    figures.ticks += spent;
    figures.pixels += pixels;
    figures.quads += drawn.quads;
    if (figures.bestTicks == 0 || spent < figures.bestTicks) figures.bestTicks = spent, figures.bestPixels = pixels;
}

}  // namespace

int main() {
    FileUtils::getInstance()->addSearchPath(bench::builtResources());
    bench::Screen screen;
    if (!screen.target()) return 1;
    for (const Case& drawn : kCases) {
        bench::Sheet sheet;
        if (!bench::loadSheet(drawn.sheet, sheet)) return 1;
        FrameTexels copies;
        Figures figures;
        for (int pass = 0; pass < kPasses; ++pass) drawPass(screen, sheet, copies, drawn, pass, figures);
        std::printf("FIGURE sprites_%s_ticks_per_px %.2f (best pass %.2f)\n", drawn.name, figures.ticks / figures.pixels,
                    figures.bestTicks / figures.bestPixels);
        std::printf("FIGURE sprites_%s_ticks_per_quad %.0f\n", drawn.name, figures.ticks / figures.quads);
    }
    return 0;
}
