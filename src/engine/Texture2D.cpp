/*
 * Turns surfaces into reference-counted textures that all hold the same 32-bit pixel layout. The
 * placeholder is drawn by hand and then goes through the same conversion as a loaded image.
 */
#include "engine/Texture2D.h"

#include <SDL.h>

Texture2D* Texture2D::createWithSurface(SDL_Surface* surface, const std::string& path) {
    if (!surface) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the result is checked: the caller's surface is gone on failure too.
    SDL_FreeSurface(surface);
    if (!converted) return nullptr;
    auto* texture = new Texture2D(converted, path);
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createPlaceholder() {
    constexpr int side = 16;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    Uint32 magenta = SDL_MapRGBA(surface->format, 255, 0, 255, 255);
    Uint32 black = SDL_MapRGBA(surface->format, 0, 0, 0, 255);
    // Squares of 4 pixels: (0,0) gives 0 and is black, (4,0) gives 1 and is magenta. The pitch is
    // in bytes, hence the division by 4.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            pixels[y * (surface->pitch / 4) + x] = ((x / 4 + y / 4) % 2) ? magenta : black;
    return createWithSurface(surface, "<placeholder>");
}

Texture2D::Texture2D(SDL_Surface* surface, const std::string& path)
    : surface_(surface), path_(path), width_(surface->w), height_(surface->h) {}

Texture2D::~Texture2D() { SDL_FreeSurface(surface_); }
