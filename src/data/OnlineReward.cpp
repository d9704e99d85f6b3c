/*
 * Describes which attribute fills which member of an online reward and hands that list, with the
 * id as key, to the shared table loader; constructing the loader starts the load.
 */
#include "data/OnlineReward.h"

namespace {
using Fields = TableFields<OnlineReward>;

const Fields& onlineRewardFields() {
    static const Fields fields{
        Fields::integer("id", &OnlineReward::id),
        Fields::integer("minute", &OnlineReward::minute),
        Fields::integer("itemId", &OnlineReward::itemId),
        Fields::integer("num", &OnlineReward::num),
    };
    return fields;
}
}  // namespace

OnlineRewardDataLoader::OnlineRewardDataLoader(std::map<int, OnlineReward>& rewards, const std::string& path)
    : KeyedTableLoader(rewards, path, onlineRewardFields(), &OnlineReward::id) {
    loadData();
}
