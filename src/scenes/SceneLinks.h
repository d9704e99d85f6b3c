#pragma once

class Scene;

// Where the screens around a battle lead to when the way goes outside the level select, the
// preparation and the result: the main menu, the leaderboard and the armory. A screen that is not
// in the game yet opens nothing and says so in a tip.
class SceneLinks {
public:
    enum class Destination { MainMenu, Leaderboard, Armory };

    // Back from the preparation or the result by mode: 1 and 2 the level select, 3 the leaderboard,
    // 5 the main menu (0.5 s fade); false when that screen is not there.
    static bool backFromBattle(int mode);
    // Replaces the running scene with the destination; false (and the tip) when there is none.
    static bool replaceWith(Destination destination);
    // Pushes the destination over the running scene; false (and the tip) when there is none.
    static bool push(Destination destination);
    static bool openArmory() { return push(Destination::Armory); }

private:
    static Scene* build(Destination destination);
};
