#pragma once

#include <string>

// The sounds of the hero and its guns. They go through this one seam until the game's sound
// facade is in place; paths are the table's ("0" or empty: no sound).
class CombatAudio {
public:
    // A frequent battle sound (shots, hurt).
    static void playFmodSound(const std::string& path);
    // An event sound (reloads, the hero's death).
    static void playEffect(const std::string& path);
};
