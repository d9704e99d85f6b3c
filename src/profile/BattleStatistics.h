#pragma once

// One battle's results under one key, written by the battle and read by the result screen.
struct BattleStatistics {
    float score = 0;
    int kills = 0;
    int gold = 0;
    float exp = 0;
    float hpRate = 0;
};
