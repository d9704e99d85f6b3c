#pragma once

#include <string>

// Everything the battle world reports to the battle screen; implemented by GameScene. The world may
// have no handler and then skips every report.
class GameWorldHandler {
public:
    // A reload of that many seconds started.
    virtual void onReloadBullet(float seconds) = 0;
    // The ammunition display must refresh: true when a clip was given, false after a shot.
    virtual void onClipsChanged(bool clipGiven) = 0;
    // Level progress, 0 to 100.
    virtual void onProgressChanged(float percent) = 0;
    // The hero's HP percent (0 or less: the hero died); kind 1 a hit, 2 acid.
    virtual void onChangePlayerHurt(float hpPercent, int kind) = 0;
    virtual void onUpdateHitEnemyShow(const std::string& enemyName, int hpPercent) = 0;
    virtual void onPlayerWin() = 0;
    virtual void onWaveTipShow(int wave, int totalWaves) = 0;
    virtual void onWaveTipShow(const std::string& text) = 0;
    // Offer a trial gun (first spawn call of a campaign battle).
    virtual void onCheckIfNeedPopTempUseWeapon() = 0;
    virtual void onTryingGunOver() = 0;
    virtual void updateGold() = 0;

protected:
    ~GameWorldHandler() = default;
};
