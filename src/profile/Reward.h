#pragma once

// One reward of the shared vocabulary: its type (1 diamonds, 2 gold, ... 12 unlimited ammunition)
// and amount, as paid, so the screen can show what was given.
struct Reward {
    int type = 0;
    int num = 0;
};
