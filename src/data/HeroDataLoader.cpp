/*
 * Reads a new player's starting values into a single record that all rows share. The bindings set
 * optional members, so a user of the record can tell an attribute that was absent from one given
 * as 0.
 */
#include "data/HeroDataLoader.h"

#include "data/TableFields.h"

namespace {
using Fields = TableFields<HeroStartValues>;

Fields::Field wholeNumber(const char* name, std::optional<int> HeroStartValues::*member) {
    // IntValue gives 0 for text that is not a number, so such an attribute still counts as set.
    return {name, [member](HeroStartValues& hero, const tinyxml2::XMLAttribute& a) { hero.*member = a.IntValue(); }};
}

const Fields& heroFields() {
    static const Fields fields{
        wholeNumber("id", &HeroStartValues::id),
        {"name", [](HeroStartValues& hero, const tinyxml2::XMLAttribute& a) { hero.name = a.Value(); }},
        wholeNumber("diamond", &HeroStartValues::diamond),
        wholeNumber("gold", &HeroStartValues::gold),
        wholeNumber("maxHp", &HeroStartValues::maxHp),
        wholeNumber("maxSpeed", &HeroStartValues::maxSpeed),
    };
    return fields;
}
}  // namespace

HeroDataLoader::HeroDataLoader(HeroStartValues& hero, const std::string& path) : DataLoader(path), hero_(hero) {
    loadData();
}

// No new record is made per row: a row with gold and a later row with diamond together set both.
void HeroDataLoader::parseAttributes(const tinyxml2::XMLAttribute* attribute) { heroFields().read(hero_, attribute); }
