// Names that the game's tables decide: gun icons and sounds, item icons, map images, enemy sheets.
#pragma once

#include <string>
#include <vector>

namespace artgen {

struct GunRow {
    int id = 0;
    int bulletType = 0;
    float rateOfFire = 0;
    std::string icon, fireAudio, changeClipAudio;
};

struct EnemyRow {
    int id = 0;
    std::string batchNodeName, deathBatchNodeName;
};

struct ItemRow {
    int id = 0;
    std::string icon;
};

struct LevelRow {
    int key = 0;
    std::string mapTextureName;
};

struct Tables {
    std::vector<GunRow> guns;
    std::vector<EnemyRow> enemies;
    std::vector<ItemRow> items;
    std::vector<LevelRow> levels;
    // Reads what is there; a missing or broken table leaves its list at the built-in defaults.
    static Tables load(const std::string& dataDir);
};

}  // namespace artgen

namespace artgen {

// Families of guns share a look and a sound.
enum class GunFamily { Pistol, Rifle, MachineGun, Shotgun, Rocket, Laser, Flame, Frost };
GunFamily gunFamily(const GunRow& gun);
const char* gunFamilyName(GunFamily family);

}  // namespace artgen
