#pragma once

// A battle sheet loaded as the renderer keeps it for its rasterizer (premultiplied ARGB texels),
// with the visible box of every frame: what the sprite-walk benches draw.
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/OpaqueBounds.h"
#include "engine/PropertyList.h"
#include "engine/QuadRasterizer.h"
#include "engine/SurfacePtr.h"

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace bench {

// Processor ticks where there is a counter (rdtsc), the steady clock's otherwise.
inline uint64_t ticks() {
#if defined(__x86_64__) || defined(__i386__)
    return __rdtsc();
#else
    return uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
}

struct Sheet {
    SurfacePtr image;   // RGBA, as loaded
    SurfacePtr texels;  // what the rasterizer reads
    std::vector<OpaqueBounds::Box> boxes;
};

// plists/<name>.png and its atlas (a particle's picture has none: one frame). False, with a
// message, when the sheet cannot be read or shows nothing.
inline bool loadSheet(const std::string& name, Sheet& sheet) {
    const std::string base = "plists/" + name;
    SurfacePtr loaded(IMG_Load(FileUtils::getInstance()->fullPathForFilename(base + ".png").c_str()));
    sheet.image.reset(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    sheet.texels.reset(sheet.image ? QuadRasterizer::premultiplied(sheet.image.get()) : nullptr);
    if (!sheet.texels) {
        std::fprintf(stderr, "cannot load %s.png\n", base.c_str());
        return false;
    }
    const auto list = PropertyList::read(FileUtils::getInstance()->getDataFromFile(base + ".plist"));
    const PropertyList* entries = list ? list->find("frames") : nullptr;
    OpaqueBounds bounds;
    const auto keep = [&](int x, int y, int width, int height) {
        const OpaqueBounds::Box box = bounds.of(sheet.image.get(), x, y, width, height);
        if (box.width > 0) sheet.boxes.push_back(box);
    };
    if (entries == nullptr) {
        keep(0, 0, sheet.image->w, sheet.image->h);
    } else {
        for (const auto& [frameName, frame] : entries->entries()) {
            const auto value = [&](const char* key) { return frame.find(key) ? frame.find(key)->asInt() : 0; };
            keep(value("x"), value("y"), value("width"), value("height"));
        }
    }
    if (sheet.boxes.empty()) std::fprintf(stderr, "no frames in %s.plist\n", base.c_str());
    return !sheet.boxes.empty();
}

// An 800 x 480 target and a screen of noise to copy over it before each pass, as the floor does:
// the pixels then come from memory as in a frame.
class Screen {
public:
    static constexpr int kWidth = 800, kHeight = 480;
    Screen() : target_(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)),
               floor_(size_t(kWidth) * kHeight) {
        for (size_t i = 0; i < floor_.size(); ++i) floor_[i] = 0xff000000u | uint32_t(i * 2654435761u >> 8);
    }
    SDL_Surface* target() const { return target_.get(); }
    void coverWithFloor() {
        for (int row = 0; row < kHeight; ++row) {
            std::memcpy(static_cast<uint8_t*>(target_->pixels) + row * target_->pitch, floor_.data() + row * kWidth,
                        kWidth * 4);
        }
    }

private:
    SurfacePtr target_;
    std::vector<uint32_t> floor_;
};

}  // namespace bench
