#pragma once

#include <list>
#include <map>
#include <string>

#include "data/DataLoader.h"

// One row of a level's wave file: `num` enemies of kind `garrow` after `cd` seconds.
struct WaveData {
    int wave = 0;
    float cd = 0;
    int garrow = 0;
    int num = 0;
    int pos = -1;  // a spawn point number; -1 when absent or given as "x,y"
    int posX = 0;
    int posY = 0;
};

// Wave number to that wave's rows in file order.
using WaveTable = std::map<int, std::list<WaveData>>;

class WaveDataLoader : public DataLoader {
public:
    WaveDataLoader(WaveTable& waves, const std::string& path);

protected:
    void parseAttributes(const tinyxml2::XMLAttribute* attribute) override;

private:
    WaveTable& waves_;
};
