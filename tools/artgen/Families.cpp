/*
 * Turns printf formats into frame names, and writes an enemy sheet along with copies under the
 * other names the enemy table uses for it. The alias step joins two sources: a fixed table from
 * enemy id to sheet, and the sheet name held in the enemy's own row. Where the two differ, the
 * row's name becomes an alias of the sheet in hand. Nothing is kept between calls.
 */
#include "Families.h"

#include <cstdio>
#include <set>

namespace artgen {

std::string frameName(const char* format, int counter) {
    char buf[128];
    // Counter 1 with "Eff_Ice%02d.png" gives "Eff_Ice01.png"; a result longer than 127 characters
    // is cut short.
    std::snprintf(buf, sizeof buf, format, counter);
    return buf;
}

namespace {

// Which of our sheets an enemy id draws from (its class decides the frames it asks for).
std::string familySheet(int id, bool death) {
    struct Range {
        int id;
        const char* body;
        const char* death;
    };
    static const Range table[] = {
        {1, "zombie", "zombie_death"},   {2, "zombie", "zombie_death"},    {3, "zombie", "zombie_death"},
        {4, "zombie", "zombie_death"},   {5, "worm1", "worm1"},            {6, "worm2", "worm2"},
        {7, "vampire", "vampire_death"}, {8, "ogre", "ogre_death"},        {9, "zombie", "zombie_death"},
        {10, "zombie", "zombie_death"},  {11, "zombie", "zombie_death"},   {20, "zombie_spawn", "prints"},
        {25, "zombie_spawn", "prints"},  {30, "zombie_spawn", "prints"},   {35, "worm_egg", "prints"},
        {40, "worm_egg", "prints"},       {45, "zombie", "zombie_death"},   {46, "zombie", "zombie_death"},
        {50, "ogre", "ogre_death"},      {51, "ogre", "ogre_death"},       {55, "troll", "troll_death"},
        {56, "troll", "troll_death"},    {60, "werewolf", "werewolf_death"}, {61, "werewolf", "werewolf_death"},
        {65, "golem", "zombie_death"},   {66, "golem", "zombie_death"},    {70, "wyvern", "wyvern_death"},
        {71, "wyvern", "wyvern_death"},  {80, "ogre", "ogre_death"},
    };
    for (const auto& r : table)
        if (r.id == id) return death ? r.death : r.body;
    return "";
}

}  // namespace

void writeEnemySheet(Output& out, const Tables& tables, const Atlas& atlas, bool death) {
    atlas.write(out);
    std::set<std::string> aliases;
    for (const auto& row : tables.enemies) {
        const std::string& named = death ? row.deathBatchNodeName : row.batchNodeName;
        // An id outside the table yields an empty sheet name, which matches no named atlas. The
        // last test keeps the sheet from being copied onto itself.
        if (!named.empty() && familySheet(row.id, death) == atlas.name() && named != atlas.name()) aliases.insert(named);
    }
    for (const auto& alias : aliases) Atlas::writeAlias(out, atlas.name(), alias);
}

}  // namespace artgen
