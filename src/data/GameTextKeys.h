#pragma once

#include <string>
#include <vector>

#include "data/TextFormatter.h"

// The "strID_" texts the game's code asks for, so that the string file can be checked against them.
class GameTextKeys {
public:
    static constexpr int kSeasons = 6;
    static constexpr int kLoadingTips = 9;

    // A text used as a format, with the placeholders the code fills it with.
    struct Filled {
        const char* key;
        std::vector<TextFormatter::Kind> placeholders;
    };

    // Every key the code shows (the filled ones included).
    static const std::vector<std::string>& shown();
    static const std::vector<Filled>& filled();
};
