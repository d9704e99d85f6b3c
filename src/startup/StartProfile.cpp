/*
 * Reads a JSON file into copies of the hero and the claimed achievements, and writes the copies
 * back only if every check passed. Reader does the checking: it goes through the fields in a fixed
 * order and stops reading at the first fault, whose text becomes the error. Plain numbers come
 * first, then the maps, and the armed guns are checked against what was read before them.
 */
#include "startup/StartProfile.h"

#include <json/json.h>

#include <climits>
#include <fstream>
#include <sstream>

#include "data/LevelData.h"
#include "profile/DataCenter.h"

namespace {

constexpr int kSeasons = 6;
constexpr int kFirstSlot = 1;
constexpr int kPistol = 1;

// The hero's plain number fields, as `profile show` names them, with the values they may take.
struct IntField {
    const char* name;
    int HeroData::*member;
    int least, most;
};
// Each row ties a JSON key to a hero member and its inclusive range, so a further plain number
// needs only a row here.
constexpr IntField kIntFields[] = {
    {"season", &HeroData::season, 1, kSeasons},
    {"level", &HeroData::level, 1, LevelData::kLevelsPerSeason},
    {"expertSeason", &HeroData::expertSeason, 1, kSeasons},
    {"expertLevel", &HeroData::expertLevel, 1, LevelData::kLevelsPerSeason},
    {"isBoughtSlot4", &HeroData::isBoughtSlot4, 0, 1},
    {"isBoughtSlot5", &HeroData::isBoughtSlot5, 0, 1},
};

// These members are EncodeValue objects, not ints, so a number is read into a local first and
// stored through encode.
struct EncodedField {
    const char* name;
    EncodeValue HeroData::*member;
};
constexpr EncodedField kEncodedFields[] = {
    {"gold", &HeroData::gold},
    {"diamond", &HeroData::diamond},
    {"totalExp", &HeroData::totalExp},
};

// Holds references to the caller's copies and edits them in place, so after a failed read they may
// be half changed and must be thrown away.
class Reader {
public:
    Reader(const Json::Value& root, const DataCenter& profile, HeroData& hero, std::map<int, int>& achievementsGot)
        : root(root), profile(profile), hero(hero), achievementsGot(achievementsGot) {}

    // The order matters: checkSlots needs the slot flags, the guns and the armed guns already in
    // the hero. Each step runs only while fault is empty, so the first fault is the one reported.
    bool read(std::string& error) {
        for (const EncodedField& field : kEncodedFields) {
            int value = 0;
            if (fault.empty() && has(field.name) && readInt(root[field.name], field.name, 0, INT_MAX, value))
                (hero.*field.member).encode(value);
        }
        for (const IntField& field : kIntFields)
            if (fault.empty() && has(field.name))
                readInt(root[field.name], field.name, field.least, field.most, hero.*field.member);
        // The pistol is never lost, and every slot stays in the record.
        if (fault.empty())
            readMap("guns", hero.guns, [&](int id) { return profile.getGunTable().count(id) > 0; }, {{kPistol, 0}});
        if (fault.empty()) readMap("items", hero.items, [&](int id) { return profile.getItemTable().count(id) > 0; });
        // Pack ids are not looked up in a table, so any whole number is taken as a key.
        if (fault.empty()) readMap("packs", hero.packs, [](int) { return true; });
        if (fault.empty())
            readMap("armedGuns", hero.armedGuns,
                    [](int slot) { return slot >= kFirstSlot && slot <= DataCenter::kTrialSlot; }, hero.armedGuns);
        if (fault.empty()) checkSlots();
        if (fault.empty())
            readMap("achievementRewardsGot", achievementsGot,
                    [&](int id) { return profile.getAchievements().count(id) > 0; });
        // Runs after the fields have been read, so the rank is updated from the new values. It
        // also runs after a fault, but apply then drops this hero.
        hero.updateRank();
        error = fault;
        return fault.empty();
    }

private:
    // A key that is present with the value null counts as given, so it reaches the range check and
    // is refused instead of keeping the new player's value.
    bool has(const char* name) const { return root.isMember(name); }

    bool readInt(const Json::Value& value, const std::string& what, int least, int most, int& out) {
        // isInt must come first, since asInt throws for a value that is no number or doesn't fit
        // an int. JsonCpp counts 5.0 as an int, but not 5.5.
        if (!value.isInt() || value.asInt() < least || value.asInt() > most) {
            fault = what + " must be a whole number from " + std::to_string(least) + " to " + std::to_string(most);
            return false;
        }
        out = value.asInt();
        return true;
    }

    // An object of id -> count; it replaces the new player's map, with the entries of kept it lacks.
    template <typename KnownKey>
    void readMap(const char* name, std::map<int, int>& out, KnownKey known, std::map<int, int> kept = {}) {
        // A missing field leaves the map untouched, while an empty object replaces it with just
        // the kept entries.
        if (!has(name)) return;
        const Json::Value& map = root[name];
        if (!map.isObject()) {
            fault = std::string(name) + " must be an object of id to number";
            return;
        }
        std::map<int, int> read;
        for (const std::string& key : map.getMemberNames()) {
            int id = 0;
            std::istringstream text(key);
            // The whole key must be a number: "40" ends the stream and passes, while "40a" leaves
            // text behind and is refused.
            if (!(text >> id) || !text.eof() || !known(id)) {
                fault = std::string(name) + " names " + key + ", which the tables do not know";
                return;
            }
            if (!readInt(map[key], std::string(name) + " " + key, 0, INT_MAX, read[id])) return;
        }
        // insert doesn't overwrite, so the file's counts win over kept ones. With {1, 0} kept for
        // guns, {"40": 2} gives {1: 0, 40: 2}, while {"1": 5} stays {1: 5}. Since kept is a copy,
        // it can come from the same map as out.
        read.insert(kept.begin(), kept.end());
        out = read;
    }

    void checkSlots() {
        for (const auto& [slot, gunId] : hero.armedGuns) {
            // Gun 0 marks an empty slot, which is fine even where the slot is not bought.
            if (gunId == 0) continue;
            const bool slotOwned = hero.ownsSlot(slot);
            if (!hero.ownsGun(gunId) || !slotOwned) {
                fault = "armedGuns " + std::to_string(slot) + " holds gun " + std::to_string(gunId) +
                        (slotOwned ? ", which the hero does not own" : " in a slot not bought");
                return;
            }
        }
    }

    const Json::Value& root;
    const DataCenter& profile;
    HeroData& hero;
    std::map<int, int>& achievementsGot;
    std::string fault;
};

}  // namespace

bool StartProfile::apply(const std::string& path, DataCenter& profile, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the start profile " + path;
        return false;
    }
    Json::CharReaderBuilder builder;
    Json::Value root;
    std::string parseErrors;
    if (!Json::parseFromStream(builder, in, &root, &parseErrors) || !root.isObject()) {
        error = "the start profile " + path + " is not a JSON object";
        return false;
    }
    // The copies begin with the loaded profile's values, which is how fields left out of the file
    // keep them.
    HeroData hero = profile.getHeroData();
    std::map<int, int> achievementsGot = profile.getDailyCycle().getMissionRewardsGot(DataCenter::kAchievementKind);
    if (!Reader(root, profile, hero, achievementsGot).read(error)) {
        error = "the start profile " + path + ": " + error;
        return false;
    }
    // Nothing can be refused from here on, so the hero and the claims change together.
    profile.getHeroData() = hero;
    profile.getDailyCycle().getMissionRewardsGot(DataCenter::kAchievementKind) = achievementsGot;
    profile.heroChanged = true;
    return true;
}
