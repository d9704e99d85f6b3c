#pragma once

#include <functional>
#include <map>
#include <utility>

#include "engine/InputEvent.h"

class InputRecorder;

// The one door through which input enters the engine, from the window host or from a replayed
// recording: touches go to the touch dispatcher, keys to the key dispatcher, controller input to
// the controller dispatcher, and the controller's menu buttons also act as keys (d-pad as the
// arrows, A as Enter, B and Back as the back key, left-stick steps as NavUp / NavDown / NavLeft /
// NavRight) so that every screen's focus answers them. A recorder, when set, hears every event with
// the frame it came before.
class InputFeed {
public:
    static InputFeed* getInstance();

    // Not owned; nullptr stops recording.
    void setRecorder(InputRecorder* recorder) { recorder_ = recorder; }
    // What a new frame size does in this host (default: the Director fits the design area again).
    void setResizeHandler(std::function<void(Size)> handler) { resize_ = std::move(handler); }

    void feed(InputEvent event);

    // How far a stick must lean to make a step, and how far back it must come to end it.
    static constexpr float kStickStep = 0.5f;
    static constexpr float kStickRest = 0.3f;

private:
    InputFeed() = default;
    void apply(const InputEvent& event);
    void buttonAsKey(ControllerButton button, bool pressed);
    void stickAsKeys(int controller, ControllerAxis axis, float value);
    static void setLifecycle(bool foreground);

    InputRecorder* recorder_ = nullptr;
    std::function<void(Size)> resize_;
    // Per controller, the step each left-stick axis is on: -1, 0 or 1 (x, y).
    std::map<int, std::pair<int, int>> stickSteps_;
};
