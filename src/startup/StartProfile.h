#pragma once

#include <string>

class DataCenter;

// A profile to start the campaign simulator from instead of a new player: a JSON object in the shape
// `hordefire profile show` prints, of which the hero's fields are read (gold, diamond, totalExp,
// season, level, expertSeason, expertLevel, armedGuns, guns, items, packs, isBoughtSlot4,
// isBoughtSlot5), and the achievements already claimed (achievementRewardsGot), so they do not pay
// a second time; everything else is passed over. A field that is left out keeps a new player's
// value. The file is checked whole before anything is applied: a gun, item or slot the tables do not
// know, a gun armed but not owned, a bought slot's gun without the slot, or a number out of range
// refuses it with one message.
class StartProfile {
public:
    // Reads `path` and applies it to the loaded profile's hero and claims; false with `error` set when
    // the file cannot be read or refuses, and then the profile is left as it was.
    static bool apply(const std::string& path, DataCenter& profile, std::string& error);
};
