#pragma once

// The special-attack rhythm of the golem, werewolf and wyvern bosses: every 3.5 s of walking without a
// melee attack comes a special attack, and every fourth one is a roar. attackCount counts the special
// attacks started and begins at 1, so: three specials, a roar, three specials, a roar, ...
class BossRhythm {
public:
    static constexpr float kInterval = 3.5f;
    static constexpr int kRoarEvery = 4;

    enum class Next { Nothing, Special, Roar };

    // A frame of walking in which no melee attack starts.
    Next walk(float dt) {
        roarTime += dt;
        if (roarTime <= kInterval) {
            return Next::Nothing;
        }
        roarTime -= kInterval;
        return attackCount % kRoarEvery != 0 ? Next::Special : Next::Roar;
    }
    // Entering a special attack or a roar.
    void countAttack() { ++attackCount; }

    int getAttackCount() const { return attackCount; }

private:
    float roarTime = 0;
    int attackCount = 1;
};
