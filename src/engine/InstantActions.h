#pragma once

// The small instant actions, for callers that want them all.
#include "engine/Hide.h"
#include "engine/RemoveSelf.h"
#include "engine/Show.h"
