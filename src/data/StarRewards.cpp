/*
 * Loads reward rows into a map of maps, by season and then by star count. Each row starts from a
 * default record, so an absent attribute stays 0.
 */
#include "data/StarRewards.h"

#include "data/TableFields.h"

namespace {
using Fields = TableFields<StarRewards>;

const Fields& starRewardFields() {
    static const Fields fields{
        Fields::integer("seasonId", &StarRewards::seasonId),
        Fields::integer("stars", &StarRewards::stars),
        Fields::integer("itemId1", &StarRewards::itemId1),
        Fields::integer("num1", &StarRewards::num1),
        Fields::integer("itemId2", &StarRewards::itemId2),
        Fields::integer("num2", &StarRewards::num2),
        Fields::integer("itemId3", &StarRewards::itemId3),
        Fields::integer("num3", &StarRewards::num3),
    };
    return fields;
}
}  // namespace

StarRewardsDataLoader::StarRewardsDataLoader(StarRewardTable& rewards, const std::string& path)
    : DataLoader(path), rewards_(rewards) {
    // Called from this constructor because a base constructor could not reach the
    // parseAttributes() override.
    loadData();
}

void StarRewardsDataLoader::parseAttributes(const tinyxml2::XMLAttribute* attribute) {
    StarRewards row;
    starRewardFields().read(row, attribute);
    // A later row with the same season and star count replaces the earlier one.
    rewards_[row.seasonId][row.stars] = row;
}
