/*
 * Describes a gun and the ordering used to list guns by category. The loader fills a map by id and
 * a map of groups by type from the same rows; the groups are sets of full GunData copies, so a
 * change to one container does not show in the other.
 */
#pragma once

#include <map>
#include <set>
#include <string>

#include "data/DataLoader.h"

// One row of "data/Guns.xml".
struct GunData {
    int id = 0;
    int type = 0;
    std::string desc;
    std::string icon;
    float rateOfFire = 0;
    int range = 0;
    int Clip = 0;
    float reloadTime = 0;
    float pierce = 0;
    float crit = 0;
    float accuracy = 0;
    float deceleration = 0;
    int bulletType = 0;
    int bulletSpeed = 0;
    int damageType = 0;
    float damagePhysics = 0;
    float damageExtra = 0;
    int unlockLevel = 0;
    int diamondPrice = 0;
    int goldPrice = 0;
    int buyClipNum = 0;
    int buyClipPrice = 0;
    int order = 0;
    // Either "0" for no sound or a path that starts with "audio/"; the prefix is already added.
    std::string fireAudio;
    std::string changeClipAudio;
    std::string name;
    std::string name_en;
    std::string feature;
    std::string feature_en;
    std::string FragmentID;
    std::string FragmentName;
    int FragmentNums = 0;

    std::string getName() const;
    std::string getFeature() const;
};

// Guns of one category, in their `order`; a second gun with the same type and order is left out.
struct GunOrder {
    // Compares type first and order second; id takes no part. Guns of type 1 with orders 2 and 5
    // sort as 2, 5, whatever their ids, and two guns equal in both values count as the same set
    // element.
    bool operator()(const GunData& a, const GunData& b) const {
        return a.type != b.type ? a.type < b.type : a.order < b.order;
    }
};
using GunGroup = std::set<GunData, GunOrder>;

class GunDataLoader : public DataLoader {
public:
    GunDataLoader(std::map<int, GunData>& guns, std::map<int, GunGroup>& gunsByType,
                  const std::string& path = "data/Guns.xml");

protected:
    void parseAttributes(const tinyxml2::XMLAttribute* attribute) override;

private:
    std::map<int, GunData>& guns_;
    std::map<int, GunGroup>& gunsByType_;
};
