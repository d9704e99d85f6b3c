// Upright sprites of the battle's real sheets drawn at their own size straight into an 800 x 480
// target, plain, tinted and added, each way twice: walked a run of clear, full or mixed texels at a
// time (what the renderer does) and texel by texel (the general walk). Before each pass a full
// screen is copied over the target, as the floor does, so the pixels come from memory as in a frame.
// Prints ticks (rdtsc where there is one) per covered pixel and per quad.
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "SheetFrames.h"
#include "engine/TexelRuns.h"

namespace {

constexpr int kWidth = bench::Screen::kWidth, kHeight = bench::Screen::kHeight;
constexpr int kPasses = 200;

struct Sheet {
    const char* name;  // plists/<name>.plist and .png
    int quads;         // drawn a pass, about as many as a battle frame has
};

const Sheet kSheets[] = {{"zombie", 110}, {"prints", 90}, {"common", 12}, {"appear", 180}, {"guideMap", 50}};

struct Shading {
    const char* name;
    Color4B tint;
    bool additive;
};

const Shading kShadings[] = {{"plain", {255, 255, 255, 255}, false},
                             {"tinted", {230, 90, 90, 170}, false},
                             {"added", {255, 200, 120, 220}, true}};

struct Frame {
    OpaqueBounds::Box box;
    TexelRuns runs;
};

// Every visible frame of the sheet, with its runs.
std::vector<Frame> framesOf(const bench::Sheet& sheet) {
    std::vector<Frame> frames;
    for (const OpaqueBounds::Box& box : sheet.boxes) {
        frames.push_back({box, TexelRuns(sheet.texels.get(), box.x, box.y, box.width, box.height)});
    }
    return frames;
}

struct Figures {
    double ticks = 0, pixels = 0, quads = 0;
};

// One pass: the floor's copy, then every quad, timed without the copy.
void drawPass(bench::Screen& screen, SDL_Surface* texels,
              const std::vector<Frame>& frames, const Sheet& sheet, const Shading& shading, bool byRuns, int pass,
              Figures& figures) {
    screen.coverWithFloor();
    SDL_Surface* target = screen.target();
    const SDL_Rect clip{0, 0, kWidth, kHeight};
    const uint64_t start = bench::ticks();
    for (int i = 0; i < sheet.quads; ++i) {
        const Frame& frame = frames[size_t(i * 7919 + pass * 31) % frames.size()];
        const OpaqueBounds::Box& box = frame.box;
        // Positions anywhere on the screen, between pixels too, some cut by its edges.
        const float x = float((i * 173 + pass * 59) % (kWidth + 40) - 20) + float(i % 4) * 0.25f;
        const float y = float((i * 97 + pass * 23) % (kHeight + 40) - 20) + float(i % 3) * 0.3f;
        const QuadRasterizer::Quad quad{{x, y + float(box.height)},
                                        {x + float(box.width), y + float(box.height)},
                                        {x, y},
                                        float(box.x),
                                        float(box.x + box.width),
                                        float(box.y + box.height),
                                        float(box.y)};
        const TexelRuns* runs = byRuns ? &frame.runs : nullptr;
        QuadRasterizer::draw(target, clip, texels, quad, shading.tint, shading.additive, runs);
        figures.pixels += double(box.width) * box.height;
    }
    figures.ticks += double(bench::ticks() - start);
    figures.quads += sheet.quads;
}

// The set-up a small quad costs: the minimap's smallest frame drawn again and again in one place,
// everything in the cache.
double ticksPerDot(SDL_Surface* target, SDL_Surface* texels, const std::vector<Frame>& frames, bool byRuns) {
    const Frame* dot = &frames.front();
    for (const Frame& frame : frames) {
        if (frame.box.width * frame.box.height < dot->box.width * dot->box.height) dot = &frame;
    }
    const OpaqueBounds::Box& box = dot->box;
    const QuadRasterizer::Quad quad{{100.4f, 100.6f + float(box.height)},
                                    {100.4f + float(box.width), 100.6f + float(box.height)},
                                    {100.4f, 100.6f},
                                    float(box.x),
                                    float(box.x + box.width),
                                    float(box.y + box.height),
                                    float(box.y)};
    const SDL_Rect clip{0, 0, kWidth, kHeight};
    constexpr int kDots = 20000;
    const uint64_t start = bench::ticks();
    for (int i = 0; i < kDots; ++i) {
        QuadRasterizer::draw(target, clip, texels, quad, {255, 255, 255, 255}, false, byRuns ? &dot->runs : nullptr);
    }
    return double(bench::ticks() - start) / kDots;
}

}  // namespace

int main() {
    FileUtils::getInstance()->addSearchPath(bench::builtResources());
    bench::Screen screen;
    if (!screen.target()) return 1;

    for (const Sheet& sheet : kSheets) {
        bench::Sheet loaded;
        if (!bench::loadSheet(sheet.name, loaded)) return 1;
        SDL_Surface* texels = loaded.texels.get();
        const std::vector<Frame> frames = framesOf(loaded);
        if (std::string(sheet.name) == "guideMap") {
            for (const bool byRuns : {true, false}) {
                std::printf("FIGURE upright_dot_%s_ticks_per_quad %.0f\n", byRuns ? "runs" : "general",
                            ticksPerDot(screen.target(), texels, frames, byRuns));
            }
        }
        for (const Shading& shading : kShadings) {
            Figures runs, general;
            // In turn, the first of each pair drawing what the other then finds in the cache.
            for (int pass = 0; pass < kPasses; ++pass) {
                const bool runsFirst = pass % 2 == 0;
                drawPass(screen, texels, frames, sheet, shading, runsFirst, pass,
                         runsFirst ? runs : general);
                drawPass(screen, texels, frames, sheet, shading, !runsFirst, pass,
                         runsFirst ? general : runs);
            }
            for (const auto& [way, figures] : {std::pair{"runs", runs}, std::pair{"general", general}}) {
                std::printf("FIGURE upright_%s_%s_%s_ticks_per_px %.2f\n", sheet.name, shading.name, way,
                            figures.ticks / figures.pixels);
                std::printf("FIGURE upright_%s_%s_%s_ticks_per_quad %.0f\n", sheet.name, shading.name, way,
                            figures.ticks / figures.quads);
            }
        }
    }
    return 0;
}
