#pragma once

// What the game and hordefire-server agree on: the paths of the endpoints, the game's id and the
// survive board's id. Both sides include this; it includes nothing of either.
namespace ServiceWire {

inline constexpr int kGameId = 10001;
inline constexpr const char* kSurviveTopId = "101";

inline constexpr const char* kGetDatePath = "GetDate";
inline constexpr const char* kStatDataPath = "StatData";
inline constexpr const char* kUploadScorePath = "UploadScore";
inline constexpr const char* kTopListPath = "TopList";
inline constexpr const char* kGetTopListRewardPath = "GetTopListReward";

// TopList's flag.
enum TopListFlag { kTotalBoard = 0, kTodayBoard = 1, kYesterdayBoard = 2 };

}  // namespace ServiceWire
