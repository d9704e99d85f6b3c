#pragma once

class Animation;
class Sprite;

// An animation played on a sprite by its owner's clock rather than by an action: the owner moves
// it on from its own update, so a crowd of bodies costs no action-manager work. It shows the same
// frames at the same times as Animate (looped as RepeatForever does), sets a frame only when the
// index changes, and a track played once reports passing its half-way mark and its end, each once.
// The owner keeps the sprite and the animation alive while the track plays them; the animation's
// restore-original-frame flag is not heeded (the last frame stays).
class FrameTrack {
public:
    // What one advance passed, as bits.
    static constexpr unsigned kHalfWay = 1;
    static constexpr unsigned kEnd = 2;

    // Starts from the first frame, shown at once, unpaused. A null animation is one of no length
    // and no frames: played once, it reaches half-way and its end on the first advance.
    void play(Sprite* sprite, Animation* animation, bool looped);
    // Nothing more is shown or reported until the next play.
    void stop() { running_ = false; }
    // A paused track holds its frame and its time.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    // Moves the track on by dt seconds; the marks passed on the way (kHalfWay | kEnd).
    unsigned advance(float dt);

    bool isRunning() const { return running_; }
    bool isPaused() const { return paused_; }
    double getElapsed() const { return elapsed_; }

private:
    // One pass through the animation: the seconds left over past its end, or negative while it runs.
    float advancePass(float dt);
    void show(float progress);

    Sprite* sprite_ = nullptr;
    Animation* animation_ = nullptr;
    double elapsed_ = 0;
    float duration_ = 0;
    long shownIndex_ = -1;
    bool looped_ = false;
    bool running_ = false;
    bool paused_ = false;
    bool halfWayPassed_ = false;
};
