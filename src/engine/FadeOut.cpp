/*
 * Reversing gives a FadeIn of the same duration, which ends at 255 whatever the opacity was
 * before.
 */
#include "engine/FadeOut.h"

#include "engine/FadeIn.h"

FadeOut* FadeOut::create(float duration) { return adoptAutoreleased(new FadeOut(duration)); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(getDuration()); }
