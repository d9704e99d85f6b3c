/*
 * Turns the hero and the reward flags into property lists and back. Writing builds the whole
 * document in memory and passes it on as one atomic file write; reading parses the file first and
 * then copies over the values it finds, so a rejected file changes nothing in the record. Two
 * tables drive both directions for the int fields and the maps, which keeps their names in step.
 * The decoding helpers return an empty optional for a missing key, and the callers decide what
 * that means for the field.
 */
#include "profile/PlistWriter.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>

#include "engine/FileUtils.h"
#include "engine/PropertyList.h"
#include "profile/Base64.h"
#include "profile/HeroData.h"
#include "profile/MD5.h"

namespace {

// Applied when writing only; read takes the text at whatever length the file has.
constexpr size_t kMaxDateTextLength = 49;

// One saved map: the array's field name and the names of the two values of each entry.
struct MapField {
    const char* name;
    const char* keyName;
    const char* valueName;
    std::map<int, int> HeroData::*map;
};

// Both write and read walk this table, so a map added here is saved and loaded without further
// code. Changing a name changes its digest, and values in existing files would no longer be found.
const MapField kHeroMaps[] = {
    {"armedGuns", "slotId", "gunId", &HeroData::armedGuns},
    {"guns", "gunId", "clips", &HeroData::guns},
    {"items", "itemId", "num", &HeroData::items},
    {"packs", "packId", "num", &HeroData::packs},
};

// The plain int fields after the experience, in file order.
struct IntField {
    const char* name;
    int HeroData::*field;
};

// As with the maps, each name decides the key in the file, so a member can be renamed freely but
// its text here cannot.
const IntField kProgressInts[] = {
    {"season", &HeroData::season},
    {"level", &HeroData::level},
    {"expertSeason", &HeroData::expertSeason},
    {"expertLevel", &HeroData::expertLevel},
    {"currSlotId", &HeroData::currSlotId},
    {"isBoughtSlot4", &HeroData::isBoughtSlot4},
    {"isBoughtSlot5", &HeroData::isBoughtSlot5},
};

PropertyList encodedInt(int value) { return PropertyList::string(base64EncodeInt(value)); }

// Each pair gets a dictionary of its own, so "gunId" can name the value in armedGuns and the key
// in guns without a clash. Slot 1 holding gun 1 becomes one entry with 1 under both digests.
PropertyList encodedMap(const std::map<int, int>& map, const char* keyName, const char* valueName) {
    PropertyList array = PropertyList::array();
    for (const auto& [key, value] : map) {
        PropertyList entry = PropertyList::dictionary();
        entry.set(PlistWriter::keyFor(keyName), encodedInt(key));
        entry.set(PlistWriter::keyFor(valueName), encodedInt(value));
        array.append(std::move(entry));
    }
    return array;
}

std::optional<std::string> decodedText(const PropertyList& dictionary, const char* name) {
    const PropertyList* value = dictionary.find(PlistWriter::keyFor(name));
    // A missing key is kept apart from an empty text, which is a real value such as a hero without
    // a name.
    if (!value) return std::nullopt;
    return base64_decode(value->asString());
}

// C-style leading-integer reading: "12abc" is 12, text without a number is 0; a number past the int
// range reads as the nearest end of it.
std::optional<int> decodedInt(const PropertyList& dictionary, const char* name) {
    std::optional<std::string> text = decodedText(dictionary, name);
    if (!text) return std::nullopt;
    // strtoll stops at its own limits instead of wrapping, so even a number past 64 bits reaches
    // the clamp with the right sign. "3000000000" reads as 2147483647.
    long long value = std::strtoll(text->c_str(), nullptr, 10);
    return int(std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Entries are laid over what the map already holds. With the default armedGuns, a file that lists
// only slots 1 to 3 leaves slots 4 to 6 at 0, and a missing array leaves the whole map alone.
void readMap(const PropertyList& dictionary, const char* name, const char* keyName, const char* valueName,
             std::map<int, int>& map) {
    const PropertyList* array = dictionary.find(PlistWriter::keyFor(name));
    if (!array || !array->isArray()) return;
    for (const PropertyList& entry : array->items()) {
        if (!entry.isDictionary()) continue;
        std::optional<int> key = decodedInt(entry, keyName);
        std::optional<int> value = decodedInt(entry, valueName);
        // Half an entry is skipped, since a made-up 0 for the other half would add or overwrite a
        // real pair.
        if (key && value) map[*key] = *value;
    }
}

bool writeDocument(const PropertyList& document, const char* fileName) {
    return FileUtils::getInstance()->writeFileAtomically(fileName, PropertyList::write(document));
}

// The file's dictionary; nothing when the file is missing or unreadable (then it is moved aside).
std::optional<PropertyList> readDocument(const char* fileName) {
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->getWritablePath() + fileName;
    std::string bytes;
    if (!files->readRawFile(path, bytes)) {
        // A file that does not exist is the normal case for a new player and leaves nothing to
        // keep aside.
        if (FileUtils::pathExists(path)) files->keepAside(path, "it cannot be read");
        return std::nullopt;
    }
    std::string error;
    std::optional<PropertyList> document = PropertyList::read(bytes, &error);
    // Text that parses but has an array or a string at its root is refused too, because every
    // lookup after this goes by key.
    if (!document || !document->isDictionary()) {
        files->keepAside(path, document ? "it holds no dictionary" : error);
        return std::nullopt;
    }
    return document;
}

}  // namespace

std::string PlistWriter::keyFor(const std::string& fieldName) { return MD5(fieldName).toString(); }

// The currencies and the experience are decoded here and saved as ordinary ints. The rank fields,
// the magazines and the survive fields are not written.
bool PlistWriter::write(HeroData& hero, const char* fileName) {
    PropertyList document = PropertyList::dictionary();
    document.set(keyFor("id"), encodedInt(hero.id));
    document.set(keyFor("name"), PropertyList::string(base64EncodeText(hero.name)));
    document.set(keyFor("diamond"), encodedInt(hero.diamond.value()));
    document.set(keyFor("gold"), encodedInt(hero.gold.value()));
    document.set(keyFor("maxHp"), encodedInt(hero.getMaxHp()));
    document.set(keyFor("maxSpeed"), encodedInt(hero.maxSpeed));
    document.set(keyFor("totalExp"), encodedInt(hero.totalExp.value()));
    for (const IntField& field : kProgressInts) document.set(keyFor(field.name), encodedInt(hero.*field.field));
    document.set(keyFor("lastGetYesterdayRewardDateStr"),
                 PropertyList::string(base64EncodeText(hero.lastGetYesterdayRewardDateStr.substr(0, kMaxDateTextLength))));
    for (const MapField& map : kHeroMaps)
        document.set(keyFor(map.name), encodedMap(hero.*map.map, map.keyName, map.valueName));
    return writeDocument(document, fileName);
}

// Call updateRank afterwards: the rank fields still belong to the old totalExp until then, as they
// are not in the file. DataCenter's initData does this once the hero is loaded.
bool PlistWriter::read(HeroData& hero, const char* fileName) {
    std::optional<PropertyList> document = readDocument(fileName);
    if (!document) return false;
    // A key missing from a file we wrote ourselves leaves the field as it is.
    if (auto id = decodedInt(*document, "id")) hero.id = *id;
    if (auto name = decodedText(*document, "name")) hero.name = *name;
    if (auto diamond = decodedInt(*document, "diamond")) hero.diamond.encode(*diamond);
    if (auto gold = decodedInt(*document, "gold")) hero.gold.encode(*gold);
    if (auto maxHp = decodedInt(*document, "maxHp")) hero.maxHp = *maxHp;
    if (auto maxSpeed = decodedInt(*document, "maxSpeed")) hero.maxSpeed = *maxSpeed;
    if (auto totalExp = decodedInt(*document, "totalExp")) hero.totalExp.encode(*totalExp);
    for (const IntField& field : kProgressInts) {
        std::optional<int> value = decodedInt(*document, field.name);
        // Comparing member pointers picks out the two expert rows whatever their names or
        // positions in the table.
        bool expert = field.field == &HeroData::expertSeason || field.field == &HeroData::expertLevel;
        // Older saves have no expert progress: it starts at season 1, level 1.
        if (value || expert) hero.*field.field = value.value_or(1);
    }
    // Unlike the other fields, a missing date replaces the old one. It becomes "0", a text that
    // setLastGetYesterdayRewardStr refuses to store as a date.
    hero.lastGetYesterdayRewardDateStr = decodedText(*document, "lastGetYesterdayRewardDateStr").value_or("0");
    for (const MapField& map : kHeroMaps) readMap(*document, map.name, map.keyName, map.valueName, hero.*map.map);
    return true;
}

bool PlistWriter::writeStatisticsData(std::map<int, int>& flags, const char* fileName) {
    PropertyList document = PropertyList::dictionary();
    document.set(keyFor("statistics"), encodedMap(flags, "id", "num"));
    return writeDocument(document, fileName);
}

bool PlistWriter::readStatisticsData(std::map<int, int>& flags, const char* fileName) {
    std::optional<PropertyList> document = readDocument(fileName);
    if (!document) return false;
    // The flags are merged into the caller's map, not swapped in, and a document without the array
    // still counts as a successful read.
    readMap(*document, "statistics", "id", "num", flags);
    return true;
}
