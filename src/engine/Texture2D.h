#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"

struct SDL_Surface;

// An image held in memory as 32-bit RGBA pixels. Sizes are known without a display; the renderer
// uploads the pixels to the GPU (or the software target) when it first draws the texture.
class Texture2D : public Ref {
public:
    // Takes ownership of the surface and converts it to RGBA32. Returns nullptr on failure.
    static Texture2D* createWithSurface(SDL_Surface* surface, const std::string& path);
    // A small magenta-and-black checker, drawn wherever an image or frame is missing.
    static Texture2D* createPlaceholder();

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    SDL_Surface* getSurface() const { return surface_; }
    const std::string& getPath() const { return path_; }
    // A repeated texture tiles when a sprite's texture rectangle reaches beyond it (map floors).
    void setRepeated(bool repeated) { repeated_ = repeated; }
    bool isRepeated() const { return repeated_; }

private:
    Texture2D(SDL_Surface* surface, const std::string& path);
    ~Texture2D() override;

    SDL_Surface* surface_ = nullptr;
    std::string path_;
    int width_ = 0, height_ = 0;
    bool repeated_ = false;
};
