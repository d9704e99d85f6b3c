/*
 * Returns the wait autoreleased, so keeping it takes a retain.
 */
#include "engine/DelayTime.h"

DelayTime* DelayTime::create(float duration) { return adoptAutoreleased(new DelayTime(duration)); }
