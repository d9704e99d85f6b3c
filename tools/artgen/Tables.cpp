/*
 * Fills four lists from XML files and sorts guns into families. Tables::load first puts built-in
 * rows into the gun and item lists, then each readTable call replaces one whole list if its file
 * parses. Enemies and levels have no built-in rows, so they stay empty without their files.
 * gunFamily then works on any single row, from either source.
 */
#include "Tables.h"

#include <tinyxml2.h>

#include <cstdio>
#include <filesystem>

namespace artgen {

namespace {

// Rows every battle needs even before the content tables exist.
std::vector<GunRow> defaultGuns() {
    // Values follow the field order of GunRow: id, bulletType, rateOfFire, then the icon, fire and
    // reload names. Reordering the struct would shift them.
    return {{1, 1, 3, "gun1.png", "pistol_fire.mp3", "pistol_reload.mp3"},
            {20, 2, 10, "gun20.png", "mp5_fire.mp3", "rifle_reload.mp3"},
            {40, 1, 1.5f, "gun40.png", "shotgun_fire.mp3", "shotgun_reload.mp3"},
            {47, 1, 2, "gun47.png", "shotgun_fire.mp3", "shotgun_reload.mp3"},
            {69, 4, 15, "gatling_gold.png", "gatling_fire.mp3", "rifle_reload.mp3"},
            {70, 100, 12, "gun70.png", "rpg_fire.mp3", "rpg_reload.mp3"},
            {80, 100, 1, "gun80.png", "rpg_fire.mp3", "rpg_reload.mp3"},
            {84, 102, 2, "gun84.png", "laser_fire.mp3", "laser_reload.mp3"},
            {86, 104, 20, "gun86.png", "firegun_fire.mp3", "rifle_reload.mp3"},
            {87, 105, 20, "gun87.png", "icegun_fire.mp3", "rifle_reload.mp3"}};
}

std::vector<ItemRow> defaultItems() {
    return {{1, "Item_Grenade.png"}, {3, "Item_Medkit.png"}, {4, "Prop_Magnet.png"}};
}

// Attribute returns null for an absent name, and a std::string must not be built from null.
std::string text(const tinyxml2::XMLElement* e, const char* name) {
    const char* v = e->Attribute(name);
    return v ? v : "";
}

template <typename Row, typename Read>
bool readTable(const std::string& path, std::vector<Row>& rows, Read read) {
    // A missing file is normal and stays silent; only a file that exists but cannot be parsed, or
    // has no root, prints a message.
    if (!std::filesystem::exists(path)) return false;
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS || !doc.RootElement()) {
        std::fprintf(stderr, "artgen: %s is not readable XML, using built-in names\n", path.c_str());
        return false;
    }
    // Rows gather in a local list, so the early returns leave the caller's rows untouched. A valid
    // file with no child elements still replaces them with an empty list.
    std::vector<Row> loaded;
    for (auto* e = doc.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement()) loaded.push_back(read(e));
    rows = std::move(loaded);
    return true;
}

}  // namespace

Tables Tables::load(const std::string& dir) {
    Tables t;
    t.guns = defaultGuns();
    t.items = defaultItems();
    // Absent number attributes read as 0 and absent text as an empty string, so a partial row is
    // kept.
    readTable(dir + "/Guns.xml", t.guns, [](const tinyxml2::XMLElement* e) {
        GunRow g;
        g.id = e->IntAttribute("id");
        g.bulletType = e->IntAttribute("bulletType");
        g.rateOfFire = e->FloatAttribute("rateOfFire");
        g.icon = text(e, "icon");
        g.fireAudio = text(e, "fireAudio");
        g.changeClipAudio = text(e, "changeClipAudio");
        return g;
    });
    readTable(dir + "/Enemys.xml", t.enemies, [](const tinyxml2::XMLElement* e) {
        EnemyRow r;
        r.id = e->IntAttribute("id");
        r.batchNodeName = text(e, "batchNodeName");
        r.deathBatchNodeName = text(e, "deathBatchNodeName");
        return r;
    });
    readTable(dir + "/Items.xml", t.items, [](const tinyxml2::XMLElement* e) {
        ItemRow r;
        r.id = e->IntAttribute("id");
        r.icon = text(e, "icon");
        return r;
    });
    readTable(dir + "/Levels.xml", t.levels, [](const tinyxml2::XMLElement* e) {
        LevelRow r;
        r.key = e->IntAttribute("level");
        r.mapTextureName = text(e, "mapTextureName");
        return r;
    });
    return t;
}

}  // namespace artgen

namespace artgen {

// The first match wins, so the order matters: id 45 with bulletType 100 is a Rocket, not a
// Shotgun, and id 5 stays a Pistol at any rate of fire unless its bullet type matched earlier. Of
// the built-in rows, id 69 at rate 15 becomes a MachineGun and id 20 at rate 10 a Rifle.
GunFamily gunFamily(const GunRow& gun) {
    // Weapon classes are chosen by gun id; bullet kinds tell the rest apart.
    if (gun.id == 86 || gun.bulletType == 104) return GunFamily::Flame;
    if (gun.id == 87 || gun.bulletType == 105) return GunFamily::Frost;
    if (gun.id == 11 || (gun.id >= 82 && gun.id <= 84) || gun.bulletType == 101 || gun.bulletType == 102) return GunFamily::Laser;
    if (gun.id == 80 || gun.id == 81 || gun.id == 85 || gun.bulletType == 100 || gun.bulletType == 103) return GunFamily::Rocket;
    if (gun.id >= 40 && gun.id <= 47) return GunFamily::Shotgun;
    if (gun.id < 11) return GunFamily::Pistol;
    if (gun.rateOfFire >= 12) return GunFamily::MachineGun;
    return GunFamily::Rifle;
}

const char* gunFamilyName(GunFamily family) {
    // Indexed directly by the enum value, so the names must keep the order of GunFamily, and a new
    // family needs its name at the same position.
    static const char* const names[] = {"pistol", "rifle", "machinegun", "shotgun", "rocket", "laser", "flame", "frost"};
    return names[static_cast<int>(family)];
}

}  // namespace artgen
