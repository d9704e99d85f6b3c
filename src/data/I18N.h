/*
 * Pairs a text key with its Chinese and English wording and declares the loader that fills the
 * caller's map.
 */
#pragma once

#include <map>
#include <string>

#include "data/DataLoader.h"

// A text in both languages ("data/i18n.xml").
struct I18N {
    std::string key;
    std::string zh;
    std::string en;
};

class I18NLoader : public DataLoader {
public:
    explicit I18NLoader(std::map<std::string, I18N>& texts, const std::string& path = "data/i18n.xml");

protected:
    void parseAttributes(const tinyxml2::XMLAttribute* attribute) override;

private:
    // Owned by the caller; it must outlive the loader.
    std::map<std::string, I18N>& texts_;
};
