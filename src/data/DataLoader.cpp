/*
 * Reads a whole file, parses it as XML and passes each child of the root to the subclass. Each
 * failure leaves a reason in `error_` and delivers no rows.
 */
#include "data/DataLoader.h"

#include <utility>

#include "engine/FileUtils.h"

DataLoader::DataLoader(std::string path) : path_(std::move(path)) {}

void DataLoader::loadData() {
    std::string bytes;
    if (!FileUtils::getInstance()->readFile(path_, bytes)) {
        error_ = "cannot be read";
        return;
    }
    if (document_.Parse(bytes.data(), bytes.size()) != tinyxml2::XML_SUCCESS) {
        error_ = std::string("is not well-formed XML (") + document_.ErrorStr() + ")";
        return;
    }
    const tinyxml2::XMLElement* root = document_.FirstChildElement();
    if (!root) {
        error_ = "has no root element";
        return;
    }
    // Element names are not checked, so any child of the root counts as a row.
    for (const tinyxml2::XMLElement* row = root->FirstChildElement(); row; row = row->NextSiblingElement()) {
        parseAttributes(row->FirstAttribute());
    }
}
