#pragma once

#include "wire/ServiceWire.h"

// Settings chosen per build. Each may be replaced at configure time with a definition of the same
// name (for example -DHORDEFIRE_ANALYTICS_KEY=\"...\"). The keys are secrets: never print or log them.

#ifndef HORDEFIRE_ANALYTICS_KEY
#define HORDEFIRE_ANALYTICS_KEY "5a1f3c9e7b2d4e6f8a0c1b3d"
#endif
#ifndef HORDEFIRE_RESOURCE_KEY
#define HORDEFIRE_RESOURCE_KEY "hfire2026"
#endif
#ifndef HORDEFIRE_RESOURCE_SIGN
#define HORDEFIRE_RESOURCE_SIGN "HordefireSign!"
#endif
#ifndef HORDEFIRE_DATE_SERVICE
#define HORDEFIRE_DATE_SERVICE "http://127.0.0.1:8711/"
#endif
#ifndef HORDEFIRE_GAME_SERVICE
#define HORDEFIRE_GAME_SERVICE "http://127.0.0.1:8711/"
#endif

namespace BuildSettings {
// Issued by the session analytics service: 24 hexadecimal characters.
inline constexpr const char* kAnalyticsKey = HORDEFIRE_ANALYTICS_KEY;
// The resource decoder's cipher key (9 characters) and the marker of encrypted files (14 characters).
inline constexpr const char* kResourceKey = HORDEFIRE_RESOURCE_KEY;
inline constexpr const char* kResourceSign = HORDEFIRE_RESOURCE_SIGN;
// Scheme and host of the game's web services, each ending in '/': by default the local
// hordefire-server that ./run starts, which serves both.
inline constexpr const char* kDateServiceHost = HORDEFIRE_DATE_SERVICE;
inline constexpr const char* kGameServiceHost = HORDEFIRE_GAME_SERVICE;
// Sent to the game service with every request.
inline constexpr int kGameId = ServiceWire::kGameId;
}  // namespace BuildSettings
