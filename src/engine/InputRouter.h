#pragma once

#include <map>

#include "engine/Geometry.h"

union SDL_Event;
typedef struct _SDL_GameController SDL_GameController;

// Turns SDL input events into the engine's and hands them to the InputFeed: the mouse is touch 0,
// each touchscreen finger a further touch with its own id, keys as KeyCodes (Escape as the back key),
// game controllers are opened as they appear and their sticks and buttons follow.
class InputRouter {
public:
    InputRouter() = default;
    ~InputRouter();
    InputRouter(const InputRouter&) = delete;
    InputRouter& operator=(const InputRouter&) = delete;

    // Where the design area sits in the window: its pixel offset and pixels per point, and the
    // window's pixel size (touch coordinates arrive as fractions of it).
    void setMapping(Vec2 pixelOffset, float pixelsPerPoint, Size windowPixels, float windowToPixels);
    // Opens the controllers already plugged in.
    void openControllers();
    // True when the event was input and has been handed on.
    bool route(const SDL_Event& event);

private:
    Vec2 toDesign(Vec2 windowPoint) const;
    int touchIdFor(long long fingerId, bool create);

    Vec2 pixelOffset_;
    float pixelsPerPoint_ = 1, windowToPixels_ = 1;
    Size windowPixels_{800, 480};
    bool mouseDown_ = false;
    std::map<long long, int> fingers_;  // SDL finger id -> our touch id
    std::map<int, SDL_GameController*> controllers_;  // by joystick instance id
};
