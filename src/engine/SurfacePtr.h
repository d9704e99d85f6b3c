#pragma once

#include <memory>

struct SDL_Surface;

// An SDL surface owned alone: freed with SDL_FreeSurface when the pointer goes.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
