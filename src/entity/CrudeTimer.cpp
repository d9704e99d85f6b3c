/*
 * Measures seconds on the engine's clock since the single instance was built, on the first call of
 * Instance.
 */
#include "entity/CrudeTimer.h"

#include "engine/Clock.h"

CrudeTimer::CrudeTimer() : startTime(timeGetTime()) {}

CrudeTimer* CrudeTimer::Instance() {
    static CrudeTimer instance;
    return &instance;
}

double CrudeTimer::timeGetTime() const { return Clock::getInstance()->monotonicSeconds(); }

double CrudeTimer::getCurrentTime() const { return timeGetTime() - startTime; }
