// Upright sprites of the battle's real sheets drawn at their own size straight into an 800 x 480
// target, plain, tinted and added, each way twice: walked a run of clear, full or mixed texels at a
// time (what the renderer does) and texel by texel (the general walk). Before each pass a full
// screen is copied over the target, as the floor does, so the pixels come from memory as in a frame.
// Prints ticks (rdtsc where there is one) per covered pixel and per quad.
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "engine/FileUtils.h"
#include "engine/OpaqueBounds.h"
#include "engine/PropertyList.h"
#include "engine/QuadRasterizer.h"
#include "engine/SurfacePtr.h"
#include "engine/TexelRuns.h"

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace {

constexpr int kWidth = 800, kHeight = 480;
constexpr int kPasses = 200;

uint64_t ticks() {
#if defined(__x86_64__) || defined(__i386__)
    return __rdtsc();
#else
    return uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
}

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

// The visible boxes of every frame of the sheet's atlas, and their runs.
std::vector<Frame> framesOf(const std::string& atlas, SDL_Surface* image, SDL_Surface* texels) {
    std::vector<Frame> frames;
    const auto list = PropertyList::read(FileUtils::getInstance()->getDataFromFile(atlas));
    const PropertyList* entries = list ? list->find("frames") : nullptr;
    OpaqueBounds bounds;
    if (entries == nullptr) {  // a particle's picture: one frame
        const OpaqueBounds::Box box = bounds.of(image, 0, 0, image->w, image->h);
        if (box.width > 0) frames.push_back({box, TexelRuns(texels, box.x, box.y, box.width, box.height)});
        return frames;
    }
    for (const auto& [name, frame] : entries->entries()) {
        const auto value = [&](const char* key) { return frame.find(key) ? frame.find(key)->asInt() : 0; };
        const OpaqueBounds::Box box = bounds.of(image, value("x"), value("y"), value("width"), value("height"));
        if (box.width > 0) frames.push_back({box, TexelRuns(texels, box.x, box.y, box.width, box.height)});
    }
    return frames;
}

struct Figures {
    double ticks = 0, pixels = 0, quads = 0;
};

// One pass: the floor's copy, then every quad, timed without the copy.
void drawPass(SDL_Surface* target, const std::vector<uint32_t>& floor, SDL_Surface* texels,
              const std::vector<Frame>& frames, const Sheet& sheet, const Shading& shading, bool byRuns, int pass,
              Figures& figures) {
    for (int row = 0; row < kHeight; ++row) {
        std::memcpy(static_cast<uint8_t*>(target->pixels) + row * target->pitch, floor.data() + row * kWidth,
                    kWidth * 4);
    }
    const SDL_Rect clip{0, 0, kWidth, kHeight};
    const uint64_t start = ticks();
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
    figures.ticks += double(ticks() - start);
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
    const uint64_t start = ticks();
    for (int i = 0; i < kDots; ++i) {
        QuadRasterizer::draw(target, clip, texels, quad, {255, 255, 255, 255}, false, byRuns ? &dot->runs : nullptr);
    }
    return double(ticks() - start) / kDots;
}

}  // namespace

int main() {
    FileUtils::getInstance()->addSearchPath(bench::builtResources());
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!target) return 1;
    std::vector<uint32_t> floor(size_t(kWidth) * kHeight);
    for (size_t i = 0; i < floor.size(); ++i) floor[i] = 0xff000000u | uint32_t(i * 2654435761u >> 8);

    for (const Sheet& sheet : kSheets) {
        const std::string base = std::string("plists/") + sheet.name;
        SurfacePtr loaded(IMG_Load(FileUtils::getInstance()->fullPathForFilename(base + ".png").c_str()));
        SurfacePtr image(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
        SurfacePtr texels(image ? QuadRasterizer::premultiplied(image.get()) : nullptr);
        if (!texels) {
            std::fprintf(stderr, "cannot load %s.png\n", base.c_str());
            return 1;
        }
        const std::vector<Frame> frames = framesOf(base + ".plist", image.get(), texels.get());
        if (frames.empty()) {
            std::fprintf(stderr, "no frames in %s.plist\n", base.c_str());
            return 1;
        }
        if (std::string(sheet.name) == "guideMap") {
            for (const bool byRuns : {true, false}) {
                std::printf("FIGURE upright_dot_%s_ticks_per_quad %.0f\n", byRuns ? "runs" : "general",
                            ticksPerDot(target.get(), texels.get(), frames, byRuns));
            }
        }
        for (const Shading& shading : kShadings) {
            Figures runs, general;
            // In turn, the first of each pair drawing what the other then finds in the cache.
            for (int pass = 0; pass < kPasses; ++pass) {
                const bool runsFirst = pass % 2 == 0;
                drawPass(target.get(), floor, texels.get(), frames, sheet, shading, runsFirst, pass,
                         runsFirst ? runs : general);
                drawPass(target.get(), floor, texels.get(), frames, sheet, shading, !runsFirst, pass,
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
