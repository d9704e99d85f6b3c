/*
 * Fills the caller's map with one float per row while the constructor runs; the map must outlive
 * the loader.
 */
#include "data/ConfigDataLoader.h"

#include <cstring>

ConfigDataLoader::ConfigDataLoader(std::map<std::string, float>& configs, const std::string& path)
    : DataLoader(path), configs_(configs) {
    loadData();
}

void ConfigDataLoader::parseAttributes(const tinyxml2::XMLAttribute* attribute) {
    std::string key;
    float value = 0;
    for (; attribute; attribute = attribute->Next()) {
        if (std::strcmp(attribute->Name(), "id") == 0) key = attribute->Value();
        if (std::strcmp(attribute->Name(), "value") == 0) value = attribute->FloatValue();
    }
    // A repeated id overwrites the earlier value, and a row without `value` stores 0.
    configs_[key] = value;
}
