#pragma once

// The red flash of a hit as a little clock of its owner's rather than an action on its body: red
// from its first step, the body's own colour back once 0.02 s have passed, over 0.01 s after that,
// with the timing of the action sequence it stands in for. A held flash (a flinch holds everything
// on the body) stands still.
class HurtFlash {
public:
    // What one advance asks of the owner, as bits.
    static constexpr unsigned kTurnRed = 1;
    static constexpr unsigned kTurnBack = 2;

    // From the beginning, red at the next advance.
    void start();
    // Over at once.
    void stop() { stage = Stage::Over; }
    void hold(bool value) { held = value; }
    // Moves the flash on by dt seconds; what the owner has to show (kTurnRed | kTurnBack).
    unsigned advance(float dt);

    bool isRunning() const { return stage != Stage::Over; }
    bool isHeld() const { return held; }

private:
    enum class Stage : unsigned char { Due, Red, Back, Over };

    double elapsed = 0;  // in the current stage
    Stage stage = Stage::Over;
    bool held = false;
};
