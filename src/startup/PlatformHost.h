#pragma once

#include <memory>

#include "startup/HostBridge.h"

// The host of the platform this binary was built for.
std::unique_ptr<HostBridge> createPlatformHost();
