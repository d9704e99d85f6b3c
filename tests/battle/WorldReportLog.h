/*
 * Flattens every callback of the world into one Report shape, so a test can check what was
 * reported and in which order. Each override passes its own name and arguments to record(), which
 * appends to the shared list that count() searches.
 */
#pragma once

#include <string>
#include <vector>

#include "battle/GameWorldHandler.h"

// Stands where the battle screen would: keeps every report of the world, in order.
class WorldReportLog : public GameWorldHandler {
public:
    // Fields that an operation does not carry keep an empty text or zero, so a zero may also mean
    // that nothing was given.
    struct Report {
        std::string operation;
        std::string text;
        float value = 0;
        int number = 0;
    };

    void onReloadBullet(float seconds) override { record("onReloadBullet", "", seconds); }
    // The flag is stored as 1 or 0 in number.
    void onClipsChanged(bool clipGiven) override { record("onClipsChanged", "", 0, clipGiven ? 1 : 0); }
    void onProgressChanged(float percent) override { record("onProgressChanged", "", percent); }
    void onChangePlayerHurt(float hpPercent, int kind) override { record("onChangePlayerHurt", "", hpPercent, kind); }
    // Here the percentage is an integer and goes to number, whereas onChangePlayerHurt puts its
    // own in value.
    void onUpdateHitEnemyShow(const std::string& enemyName, int hpPercent) override {
        record("onUpdateHitEnemyShow", enemyName, 0, hpPercent);
    }
    void onPlayerWin() override { record("onPlayerWin"); }
    // The wave lands in value and the total in number. Both overloads record the same name, so
    // count("onWaveTipShow") adds them together; a non-empty text marks the other one.
    void onWaveTipShow(int wave, int totalWaves) override { record("onWaveTipShow", "", float(wave), totalWaves); }
    void onWaveTipShow(const std::string& text) override { record("onWaveTipShow", text); }
    void onCheckIfNeedPopTempUseWeapon() override { record("onCheckIfNeedPopTempUseWeapon"); }
    void onTryingGunOver() override { record("onTryingGunOver"); }
    void updateGold() override { record("updateGold"); }

    // How many reports of the operation arrived.
    int count(const std::string& operation) const {
        int found = 0;
        for (const Report& report : reports) {
            found += report.operation == operation;
        }
        return found;
    }

    std::vector<Report> reports;

private:
    void record(const std::string& operation, const std::string& text = "", float value = 0, int number = 0) {
        reports.push_back({operation, text, value, number});
    }
};
