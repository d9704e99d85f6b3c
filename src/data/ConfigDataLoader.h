#pragma once

#include <map>
#include <string>

#include "data/DataLoader.h"

// "data/Configs.xml": named tuning numbers, each row an `id` text and a float `value`.
class ConfigDataLoader : public DataLoader {
public:
    explicit ConfigDataLoader(std::map<std::string, float>& configs, const std::string& path = "data/Configs.xml");

protected:
    void parseAttributes(const tinyxml2::XMLAttribute* attribute) override;

private:
    std::map<std::string, float>& configs_;
};
