#pragma once

#include <optional>
#include <string>

#include "data/DataLoader.h"

// A new player's starting values from "data/Hero.xml". Only the attributes the table gives are set;
// with several rows each keeps the value of the last row that has it. The profile applies them to
// its hero record (the currencies through their scrambled counters).
struct HeroStartValues {
    std::optional<int> id;
    std::optional<std::string> name;
    std::optional<int> diamond;
    std::optional<int> gold;
    std::optional<int> maxHp;
    std::optional<int> maxSpeed;
};

class HeroDataLoader : public DataLoader {
public:
    explicit HeroDataLoader(HeroStartValues& hero, const std::string& path = "data/Hero.xml");

protected:
    void parseAttributes(const tinyxml2::XMLAttribute* attribute) override;

private:
    HeroStartValues& hero_;
};
