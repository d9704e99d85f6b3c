#pragma once

// Told when the pause dialog of a battle closes: quit true when the player leaves the battle.
class PopSettingHandler {
public:
    virtual void onCloseSettingPop(bool quit) = 0;

protected:
    ~PopSettingHandler() = default;
};
