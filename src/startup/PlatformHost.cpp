#include "startup/PlatformHost.h"

// The one place where the game side names a concrete host.
#include "host/DesktopHost.h"

std::unique_ptr<HostBridge> createPlatformHost() { return std::make_unique<DesktopHost>(); }
