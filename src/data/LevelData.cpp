/*
 * Loads level rows into a map by level number, with the wave file paths already completed. Most
 * attributes are bound straight to members, but the rules attribute fills two of them, so it has
 * its own function in the field table. The loader passes that table to KeyedTableLoader and starts
 * the load.
 */
#include "data/LevelData.h"

#include "data/ReadString.h"

// Uses name_en for the lookup, as the other tables do.
std::string LevelData::getName() const { return ReadString::text(name_en); }

namespace {
using Fields = TableFields<LevelData>;

const Fields& levelFields() {
    static const Fields fields{
        Fields::integer("level", &LevelData::level),
        // One wave file name serves both modes; the expert twin carries an "x" in front.
        {"rules",
         [](LevelData& level, const tinyxml2::XMLAttribute& attribute) {
             // For the value "w1.xml" the paths become "data/w1.xml" and "data/xw1.xml". A row
             // without the attribute never gets here, which leaves both paths empty and not a bare
             // "data/".
             level.rules = std::string("data/") + attribute.Value();
             level.expertRules = std::string("data/x") + attribute.Value();
         }},
        Fields::integer("fallItemNum", &LevelData::fallItemNum),
        Fields::integer("maxFallGolds", &LevelData::maxFallGolds),
        Fields::integer("recommandWeaponId", &LevelData::recommandWeaponId),
        Fields::text("mapTextureName", &LevelData::mapTextureName),
        Fields::text("mapName", &LevelData::mapName),
        Fields::real("star2Health", &LevelData::star2Health),
        Fields::integerAsReal("star3Time", &LevelData::star3Time),
        Fields::text("name", &LevelData::name),
        Fields::text("name_en", &LevelData::name_en),
        Fields::integer("fragmentMustFallId0", &LevelData::fragmentMustFallId0),
        Fields::real("fragmentMustFallRand0", &LevelData::fragmentMustFallRand0),
        Fields::integer("fragmentMustFallNum0", &LevelData::fragmentMustFallNum0),
        Fields::integer("fragmentMustFallId1", &LevelData::fragmentMustFallId1),
        Fields::real("fragmentMustFallRand1", &LevelData::fragmentMustFallRand1),
        Fields::integer("fragmentMustFallNum1", &LevelData::fragmentMustFallNum1),
        Fields::integer("fragmentSelectFallId", &LevelData::fragmentSelectFallId),
        Fields::real("fragmentSelectFallRand", &LevelData::fragmentSelectFallRand),
        Fields::integer("fragmentSelectFallNum", &LevelData::fragmentSelectFallNum),
    };
    return fields;
}
}  // namespace

LevelDataLoader::LevelDataLoader(std::map<int, LevelData>& levels, const std::string& path)
    : KeyedTableLoader(levels, path, levelFields(), &LevelData::level) {
    // Rows that repeat a level number replace the earlier row entirely; fields are not merged.
    loadData();
}
