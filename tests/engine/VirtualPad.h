/*
 * Lets a test play a controller: each input sets the virtual joystick's state, then SDL turns it
 * into events that go straight to the router. Check ok() before sending input, since a failed
 * setup step leaves no open joystick.
 */
#pragma once

#include <SDL.h>

#include "engine/InputRouter.h"

// A game controller made with SDL's virtual joystick API, its events routed as the window host
// routes them. ok() is false where SDL offers no virtual joysticks.
class VirtualPad {
public:
    VirtualPad() {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Hordefire test pad";
        deviceIndex_ = SDL_JoystickAttachVirtualEx(&desc);
        if (deviceIndex_ < 0) return;
        joystick_ = SDL_JoystickOpen(deviceIndex_);
        if (joystick_ == nullptr) return;
        // Comes after attaching, so that the new pad is there to be opened.
        router_.openControllers();
        pump();
    }
    ~VirtualPad() {
        // Closed before its device is detached, the reverse of the setup order.
        if (joystick_) SDL_JoystickClose(joystick_);
        if (deviceIndex_ >= 0) SDL_JoystickDetachVirtual(deviceIndex_);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    bool ok() const { return joystick_ != nullptr && SDL_IsGameController(deviceIndex_); }

    void press(SDL_GameControllerButton button) {
        set(button, 1);
        set(button, 0);
    }
    void set(SDL_GameControllerButton button, Uint8 down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down);
        pump();
    }
    // value in -1..1
    void tilt(SDL_GameControllerAxis axis, float value) {
        // A value of 0.5 gives 16383 and -1 gives -32767; values beyond -1..1 would not fit the 16
        // bits.
        SDL_JoystickSetVirtualAxis(joystick_, axis, Sint16(value * 32767));
        pump();
    }

private:
    void pump() {
        SDL_JoystickUpdate();
        SDL_Event event;
        while (SDL_PollEvent(&event)) router_.route(event);
    }

    InputRouter router_;
    int deviceIndex_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};
