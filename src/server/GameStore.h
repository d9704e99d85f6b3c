#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "server/SqlDatabase.h"

// What the services keep: statistics uploads, best scores per day and in total, reward claims.
// The same queries run on both backends; each call is one transaction.
class GameStore {
public:
    // The ranking period holding the best score of all time; a day period is "YYYYMMDD".
    static constexpr const char* kTotalPeriod = "total";

    struct RankedScore {
        int64_t rank = 0;
        std::string name;
        int64_t value = 0;
        int64_t exp = 0;
    };
    // Places are counted this far; any further down comes back as kCountedPlaces + 1. Nobody is
    // shown there, and counting the whole board for every request would grow with the board.
    static constexpr int64_t kCountedPlaces = 1000;

    struct Standing {
        int64_t rank = 0;
        int64_t value = 0;
    };
    struct ScoreUpload {
        std::string topId;
        std::string deviceId;
        std::string day;
        std::string name;
        int64_t value = 0;
        int64_t exp = 0;
        int64_t receivedAt = 0;
    };
    struct BoardView {
        std::vector<RankedScore> top;
        std::optional<Standing> mine;
        std::optional<Standing> mineYesterday;
    };

    explicit GameStore(SqlDatabase& database) : database_(database) {}

    // Brings the schema up to this server's version; throws StorageError for a newer schema.
    void migrate();
    int schemaVersion();

    void storeStatistics(const std::string& deviceId, const std::vector<std::pair<std::string, int64_t>>& fields,
                         int64_t receivedAt);
    // Keeps the upload and raises the device's best of the day and of all time; returns the
    // device's standing of all time afterwards.
    Standing recordScore(const ScoreUpload& upload);
    // The first `limit` of a period (ties: who got there first ranks first), the device's standing
    // in it and in yesterday's.
    BoardView board(const std::string& topId, const std::string& period, const std::string& yesterday,
                    const std::string& deviceId, int limit);
    std::optional<Standing> standing(const std::string& topId, const std::string& period, const std::string& deviceId);
    // False when the device has claimed the day's reward already.
    bool claimReward(const std::string& topId, const std::string& deviceId, const std::string& day, int64_t place,
                     int64_t claimedAt);
    // The number of statistics uploads of a device.
    int64_t statisticsUploads(const std::string& deviceId);
    bool healthy();

private:
    SqlDatabase& database_;
};
