#pragma once

// The battle's random draws, all from lrand48 so that a seeded run (srand48, --seed) repeats exactly.

// lrand48() / 2^31: uniform in [0, 1). Double, because a float would round the top values up to 1.
double RandFloat();

// RandFloat() - RandFloat(): in (-1, 1), peaked at 0.
double RandomClamped();
