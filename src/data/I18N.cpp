/*
 * Loads the bilingual texts into a map by their string key, through a field table and a new record
 * per row.
 */
#include "data/I18N.h"

#include "data/TableFields.h"

namespace {
using Fields = TableFields<I18N>;

const Fields& i18nFields() {
    static const Fields fields{
        Fields::text("key", &I18N::key),
        Fields::text("zh", &I18N::zh),
        Fields::text("en", &I18N::en),
    };
    return fields;
}
}  // namespace

I18NLoader::I18NLoader(std::map<std::string, I18N>& texts, const std::string& path)
    : DataLoader(path), texts_(texts) {
    loadData();
}

void I18NLoader::parseAttributes(const tinyxml2::XMLAttribute* attribute) {
    I18N text;
    i18nFields().read(text, attribute);
    // A later row with the same key replaces the earlier one whole, including a language the later
    // row leaves out.
    texts_[text.key] = text;
}
