#pragma once

#include <string>

class DataCenter;

// `hordefire profile show`: the profile as the game builds it at start-up, as one JSON object.
class ProfileReport {
public:
    // The loaded profile as JSON (maps as objects keyed by their int keys).
    static std::string toJson(const DataCenter& profile);

    // Loads the saves of `saveDir` (empty: the game's default directory) the way the launch does and
    // returns the JSON. Start-up writes (the daily reset, the store) go to a scratch copy of the
    // saves, so nothing in `saveDir` is created or changed. Empty when no scratch copy can be made.
    static std::string show(const std::string& saveDir);

    // The game's save directory when none is given: $XDG_DATA_HOME/hordefire, else
    // ~/.local/share/hordefire.
    static std::string defaultSaveDirectory();
};
