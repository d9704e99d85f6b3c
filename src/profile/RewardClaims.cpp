/*
 * Checks and pays two kinds of reward from DataCenter's tables: online-time rewards looked up by
 * id, and star rewards looked up by season and then star count. Each claim first runs its own
 * canClaim check, so a caller need not ask beforehand and a repeated claim returns an empty list.
 * The claimed marks live in UserData, the payment goes through DataCenter, and both have to be
 * saved for a claim to hold.
 */
#include "profile/RewardClaims.h"

#include "profile/DataCenter.h"
#include "startup/AndroidInterface.h"

namespace {

const OnlineReward* findOnlineReward(int id) {
    const auto& rewards = DataCenter::getInstance()->getOnlineRewards();
    auto found = rewards.find(id);
    return found == rewards.end() ? nullptr : &found->second;
}

const StarRewards* findStarReward(int season, int stars) {
    const StarRewardTable& table = DataCenter::getInstance()->getStarRewards();
    auto seasonRewards = table.find(season);
    if (seasonRewards == table.end()) return nullptr;
    auto found = seasonRewards->second.find(stars);
    return found == seasonRewards->second.end() ? nullptr : &found->second;
}

}  // namespace

bool RewardClaims::canClaimOnlineReward(int id) {
    DataCenter* profile = DataCenter::getInstance();
    const OnlineReward* reward = findOnlineReward(id);
    // The table holds minutes and the profile counts seconds: a row with minute 5 opens at 300
    // seconds, that moment included.
    return reward && profile->getUserData() && profile->getOnlineSeconds() >= reward->minute * 60.0f &&
           !profile->getUserData()->isOnlineRewardGot(id);
}

std::vector<Reward> RewardClaims::claimOnlineReward(int id) {
    if (!canClaimOnlineReward(id)) return {};
    DataCenter* profile = DataCenter::getInstance();
    // The check above has already found this row, so the pointer cannot be null here.
    const OnlineReward& reward = *findOnlineReward(id);
    // Marked before saveHeroData, because that call also writes the user data and so stores the
    // mark.
    profile->getUserData()->setOnlineRewardGot(id);
    profile->giveItemByReward(reward.itemId, reward.num);
    profile->saveHeroData(true);  // also saves "UserData.dat"
    profile->saveStatisticsData();
    ++profile->getStatData()->getOnlineTimes;
    AndroidInterface::getInstance()->showGetItemPop(reward.itemId, reward.num);
    return {{reward.itemId, reward.num}};
}

bool RewardClaims::canClaimStarReward(int season, int stars) {
    DataCenter* profile = DataCenter::getInstance();
    return findStarReward(season, stars) && profile->getUserData() &&
           profile->getUserData()->getTotalStarsBySeason(season) >= stars &&
           !profile->getUserData()->isStarRewardGot(season, stars);
}

std::vector<Reward> RewardClaims::claimStarReward(int season, int stars) {
    if (!canClaimStarReward(season, stars)) return {};
    DataCenter* profile = DataCenter::getInstance();
    const StarRewards& row = *findStarReward(season, stars);
    std::vector<Reward> paid;
    for (Reward reward : {Reward{row.itemId1, row.num1}, Reward{row.itemId2, row.num2}, Reward{row.itemId3, row.num3}}) {
        // A row has three slots, and type 0 is an empty one; it is neither paid nor reported.
        if (reward.type == 0) continue;
        profile->giveItemByReward(reward.type, reward.num);
        paid.push_back(reward);
    }
    profile->saveHeroData(true);
    // This mark is set after saveHeroData has written the user data, so it needs the separate save
    // that follows.
    profile->getUserData()->setStarRewardGot(season, stars);
    profile->getUserData()->saveData();
    return paid;
}
