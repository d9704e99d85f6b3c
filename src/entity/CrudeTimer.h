#pragma once

// The dispatcher's clock, read from the engine's clock (real time in a window, simulated headless).
// It keeps running while a battle is paused.
class CrudeTimer {
public:
    // The first call fixes the start instant.
    static CrudeTimer* Instance();

    // The engine clock's time in seconds.
    double timeGetTime() const;
    // Seconds since the first use of the timer: the dispatcher's "now".
    double getCurrentTime() const;

private:
    CrudeTimer();

    double startTime;
};
