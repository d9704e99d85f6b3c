/*
 * Loads guns into two containers at once: a map by id for direct lookup and a sorted group per
 * type for ordered listing. The field table turns a row's attributes into a GunData, and
 * parseAttributes then copies that record into both. Sound attributes get their own binding, since
 * their values become paths while loading.
 */
#include "data/GunData.h"

#include "data/ReadString.h"
#include "data/TableFields.h"

std::string GunData::getName() const { return ReadString::text(name_en); }
std::string GunData::getFeature() const { return ReadString::text(feature_en); }

namespace {
using Fields = TableFields<GunData>;

// "0" means the gun makes no sound; anything else names a file under audio/.
Fields::Field soundField(const char* name, std::string GunData::*member) {
    // The member pointer is captured by value, so one function can serve several sound attributes
    // after it has returned.
    return {name, [member](GunData& gun, const tinyxml2::XMLAttribute& attribute) {
                std::string value = attribute.Value();
                // A value "shot.mp3" is stored as "audio/shot.mp3", while "0" is stored unchanged
                // and remains the mark for silence. The comparison is on text, so "00" would count
                // as a file name.
                gun.*member = value == "0" ? value : "audio/" + value;
            }};
}

const Fields& gunFields() {
    static const Fields fields{
        Fields::integer("id", &GunData::id),
        Fields::integer("type", &GunData::type),
        Fields::text("desc", &GunData::desc),
        Fields::text("icon", &GunData::icon),
        Fields::real("rateOfFire", &GunData::rateOfFire),
        Fields::integer("range", &GunData::range),
        Fields::integer("Clip", &GunData::Clip),
        Fields::real("reloadTime", &GunData::reloadTime),
        Fields::real("pierce", &GunData::pierce),
        Fields::real("crit", &GunData::crit),
        Fields::real("accuracy", &GunData::accuracy),
        Fields::real("deceleration", &GunData::deceleration),
        Fields::integer("bulletType", &GunData::bulletType),
        Fields::integer("bulletSpeed", &GunData::bulletSpeed),
        Fields::integer("damageType", &GunData::damageType),
        Fields::integerAsReal("damagePhysics", &GunData::damagePhysics),
        Fields::integerAsReal("damageExtra", &GunData::damageExtra),
        Fields::integer("unlockLevel", &GunData::unlockLevel),
        Fields::integer("diamondPrice", &GunData::diamondPrice),
        Fields::integer("goldPrice", &GunData::goldPrice),
        Fields::integer("buyClipNum", &GunData::buyClipNum),
        Fields::integer("buyClipPrice", &GunData::buyClipPrice),
        Fields::integer("order", &GunData::order),
        soundField("fireAudio", &GunData::fireAudio),
        soundField("changeClipAudio", &GunData::changeClipAudio),
        Fields::text("name", &GunData::name),
        Fields::text("name_en", &GunData::name_en),
        Fields::text("feature", &GunData::feature),
        Fields::text("feature_en", &GunData::feature_en),
        Fields::text("FragmentID", &GunData::FragmentID),
        Fields::text("FragmentName", &GunData::FragmentName),
        Fields::integer("FragmentNums", &GunData::FragmentNums),
    };
    return fields;
}
}  // namespace

GunDataLoader::GunDataLoader(std::map<int, GunData>& guns, std::map<int, GunGroup>& gunsByType,
                             const std::string& path)
    : DataLoader(path), guns_(guns), gunsByType_(gunsByType) {
    // Called here and not in the base constructor, because the override of parseAttributes can be
    // reached only once the DataLoader part is complete and the two references are set.
    loadData();
}

void GunDataLoader::parseAttributes(const tinyxml2::XMLAttribute* attribute) {
    GunData gun;
    // The record must be complete before it is stored: id and type choose the places, and order
    // decides the position in the set.
    gunFields().read(gun, attribute);
    guns_[gun.id] = gun;
    // Duplicates are treated differently in the two containers. The map keeps the last row with an
    // id, but insert keeps the first row with a given type and order. The set holds its own copy
    // of the gun.
    gunsByType_[gun.type].insert(gun);
}
