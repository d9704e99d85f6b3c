/*
 * Frees surfaces through SDL, sparing the header an SDL include.
 */
#include "engine/SurfacePtr.h"

#include <SDL.h>

void SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
