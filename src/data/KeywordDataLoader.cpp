/*
 * Collects the values of "keyword" attributes into a list, skipping other attributes and keeping
 * duplicates.
 */
#include "data/KeywordDataLoader.h"

#include <cstring>

KeywordDataLoader::KeywordDataLoader(std::vector<std::string>& keywords, const std::string& path)
    : DataLoader(path), keywords_(keywords) {
    loadData();
}

void KeywordDataLoader::parseAttributes(const tinyxml2::XMLAttribute* attribute) {
    for (; attribute; attribute = attribute->Next()) {
        // The name match is exact, including case.
        if (std::strcmp(attribute->Name(), "keyword") == 0) keywords_.push_back(attribute->Value());
    }
}
