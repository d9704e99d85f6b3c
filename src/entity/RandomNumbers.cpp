/*
 * Scales lrand48 draws to doubles; RandomClamped uses two per call.
 */
#include "entity/RandomNumbers.h"

#include <cstdlib>

double RandFloat() { return static_cast<double>(lrand48()) / 2147483648.0; }

double RandomClamped() { return RandFloat() - RandFloat(); }
