#pragma once

// The profile values a battle reads and writes (current mode, season and level, the battle clock, the
// pause flag, the per-battle records). Kept in one place so the battle does not depend on how the
// profile stores them.
namespace BattleProfile {

int currentMode();
int currentSeason();
int currentLevel();
void setCurrentBattle(int mode, int season, int level);

// A new battle: empties the per-battle hero, identity and statistics maps, the clock to 0, pause off.
void beginBattle();
// Stores the hero's identity under the current hero key.
void rememberHero(int entityId);
int heroEntityId();
// One more TD battle today.
void countTDBattle();
// Loads the magazines of the slotted guns from the stock.
void readyHeroGuns();
// The gun id of the current slot, 0 when there is none.
int currentSlotGunId();

float battleClock();
void advanceBattleClock(float dt);
bool isPaused();
void setPaused(bool paused);

}  // namespace BattleProfile
