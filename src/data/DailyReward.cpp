/*
 * Maps the attributes of a reward row to struct fields and loads the rows into the caller's map,
 * keyed by day.
 */
#include "data/DailyReward.h"

namespace {
using Fields = TableFields<DailyReward>;

const Fields& dailyRewardFields() {
    static const Fields fields{
        Fields::integer("day", &DailyReward::day),
        Fields::integer("itemId", &DailyReward::itemId),
        Fields::integer("num", &DailyReward::num),
    };
    return fields;
}
}  // namespace

DailyRewardDataLoader::DailyRewardDataLoader(std::map<int, DailyReward>& rewards, const std::string& path)
    : KeyedTableLoader(rewards, path, dailyRewardFields(), &DailyReward::day) {
    // Runs after the base is built, because loading needs its row parser.
    loadData();
}
