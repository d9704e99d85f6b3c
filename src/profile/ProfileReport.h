#pragma once

#include <string>
#include <vector>

class DataCenter;

// `hordefire profile show`: the profile as the game builds it at start-up, as one JSON object.
class ProfileReport {
public:
    // The loaded profile as JSON (maps as objects keyed by their int keys).
    static std::string toJson(const DataCenter& profile);

    struct Shown {
        std::string json;
        std::vector<std::string> unreadable;  // saves that are there but could not be read
    };
    // Loads the saves of `saveDir` (empty: the game's default directory) the way the launch does and
    // returns the JSON. The folder is only read: start-up writes (the daily reset, the store) stay
    // in memory, and nothing in `saveDir` is created, changed or moved.
    static Shown show(const std::string& saveDir);

    // The game's save directory when none is given: $XDG_DATA_HOME/hordefire, else
    // ~/.local/share/hordefire.
    static std::string defaultSaveDirectory();
};
