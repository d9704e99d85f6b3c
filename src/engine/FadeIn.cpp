/*
 * Reversing gives a FadeOut of the same duration, not a return to the starting opacity.
 */
#include "engine/FadeIn.h"

#include "engine/FadeOut.h"

FadeIn* FadeIn::create(float duration) { return adoptAutoreleased(new FadeIn(duration)); }
FadeTo* FadeIn::reverse() const { return FadeOut::create(getDuration()); }
