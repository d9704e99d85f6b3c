#pragma once

#include <string>
#include <vector>

#include "data/DataLoader.h"

// "data/Keywords.xml": the words a player name must not contain, in file order.
class KeywordDataLoader : public DataLoader {
public:
    explicit KeywordDataLoader(std::vector<std::string>& keywords, const std::string& path = "data/Keywords.xml");

protected:
    void parseAttributes(const tinyxml2::XMLAttribute* attribute) override;

private:
    std::vector<std::string>& keywords_;
};
