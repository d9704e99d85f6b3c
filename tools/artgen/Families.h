// Every family of generated resources, and the animation table type they share.
#pragma once

#include <string>

#include "Atlas.h"
#include "Output.h"
#include "Raster.h"
#include "Tables.h"

namespace artgen {

// One animation: frame names made from a printf format and a run of counters.
struct FrameRun {
    const char* format;
    int first;
    int count;
};
std::string frameName(const char* format, int counter);

// Writes the sheet and, for every enemy the table draws from it under another name, a copy under that name.
void writeEnemySheet(Output& out, const Tables& tables, const Atlas& atlas, bool death);

void makeHero(Output& out, const Tables& tables);        // the "common" sheet: hero, HP ring, shield, pickups, sticks
void makeZombies(Output& out, const Tables& tables);     // zombie, zombie_death, zombie_spawn
void makeBrutes(Output& out, const Tables& tables);      // ogre, troll, their deaths, the shock ring
void makeVampires(Output& out, const Tables& tables);    // vampire and its death, worms, worm eggs
void makeGolem(Output& out, const Tables& tables);
void makeWerewolf(Output& out, const Tables& tables);
void makeWyvern(Output& out, const Tables& tables);
void makeFrozen(Output& out, const Tables& tables);      // ice_death: statues and the shatter
void makeEffects(Output& out, const Tables& tables);     // hit, prints, stun, goo, bullet sheets, streak images
void makeParticles(Output& out, const Tables& tables);
void makeUi(Output& out, const Tables& tables);          // HUD, dialogs, digits, minimap, icons
void makeEconomy(Output& out, const Tables& tables);     // reward dialogs, lucky wheel, armory cells and slots
void makeLevelMenus(Output& out, const Tables& tables);  // level select, preparation and result pictures
void makeFloors(Output& out, const Tables& tables);
void makeSounds(Output& out, const Tables& tables);
void makeMusic(Output& out, const Tables& tables);
void makePreview(Output& out, const Tables& tables);      // only with contact sheets asked for

// The hero's body frame (for previews).
Image heroSprite();
// First walking frames, for the frozen statues.
Image zombieStatueSource();
Image spawnerStatueSource();
Image ogreStatueSource();
Image trollStatueSource();
Image vampireStatueSource();
Image wormStatueSource(int variant);
Image eggStatueSource(int variant);
Image golemStatueSource();
Image werewolfStatueSource();
Image wyvernStatueSource();

}  // namespace artgen
