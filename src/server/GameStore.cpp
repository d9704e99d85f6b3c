#include "server/GameStore.h"

namespace {

// A device's best in a period and its place: one more than the number ahead, counted no further
// than kCountedPlaces. "o.value >= b.value" is implied by the rest but lets the count walk the
// ordering index from the top down to the device instead of the whole board. The arguments name
// the parameters holding the top, the period, the device and kCountedPlaces.
std::string standingSelect(const char* top, const char* period, const char* device, const char* counted) {
    return std::string("SELECT b.value, 1 + (SELECT COUNT(*) FROM (SELECT 1 FROM best_scores o") +
           " WHERE o.top_id = b.top_id AND o.period = b.period" +
           " AND o.value >= b.value AND (o.value > b.value OR o.reached < b.reached) LIMIT " + counted +
           ") ahead) AS place FROM best_scores b WHERE b.top_id = " + top + " AND b.period = " + period +
           " AND b.device_id = " + device;
}

const std::string kStandingQuery = standingSelect("$1", "$2", "$3", "$4");

// What a board shows in one statement, so that it reads one snapshot without a transaction around
// it: part 0 is the list, 1 the device's standing in the period, 2 in yesterday's.
const std::string kBoardQuery =
    "SELECT * FROM (SELECT 0 AS part, name, value, exp, reached FROM best_scores"
    " WHERE top_id = $1 AND period = $2 ORDER BY value DESC, reached ASC LIMIT $3) top"
    " UNION ALL SELECT 1, NULL, value, place, 0 FROM (" + standingSelect("$1", "$2", "$4", "$6") + ") mine"
    " UNION ALL SELECT 2, NULL, value, place, 0 FROM (" + standingSelect("$1", "$5", "$4", "$6") + ") yesterday"
    " ORDER BY 1, 3 DESC, 5";

// The name and experience follow the latest upload; the score and the moment it was reached only
// change when it is beaten.
const char* const kRaiseBest =
    "INSERT INTO best_scores (top_id, period, device_id, name, value, exp, reached)"
    " VALUES ($1, $2, $3, $4, $5, $6, $7)"
    " ON CONFLICT (top_id, period, device_id) DO UPDATE SET name = excluded.name, exp = excluded.exp,"
    " reached = CASE WHEN excluded.value > best_scores.value THEN excluded.reached ELSE best_scores.reached END,"
    " value = CASE WHEN excluded.value > best_scores.value THEN excluded.value ELSE best_scores.value END";

SqlParams standingParams(const std::string& topId, const std::string& period, const std::string& deviceId) {
    return {topId, period, deviceId, GameStore::kCountedPlaces};
}

std::optional<GameStore::Standing> standingOf(const SqlRows& rows) {
    if (rows.empty()) return std::nullopt;
    return GameStore::Standing{sqlInteger(rows[0][1]), sqlInteger(rows[0][0])};
}

}  // namespace

int64_t sqlInteger(const std::optional<std::string>& column) {
    if (!column) return 0;
    try {
        return std::stoll(*column);
    } catch (const std::exception&) {
        throw StorageError("the database returned " + *column + " where a number belongs");
    }
}

void GameStore::migrate() {
    const std::vector<std::string>& steps = database_.schemaSteps();
    database_.schemaTransaction([&](SqlSession& session) {
        session.script("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        size_t current = static_cast<size_t>(sqlInteger(session.query("SELECT MAX(version) FROM schema_version")[0][0]));
        if (current > steps.size())
            throw StorageError("the database has schema version " + std::to_string(current) +
                               ", newer than this server's " + std::to_string(steps.size()));
        for (size_t step = current; step < steps.size(); ++step) {
            session.script(steps[step]);
            session.execute("INSERT INTO schema_version (version) VALUES ($1)", {static_cast<int64_t>(step + 1)});
        }
    });
}

int GameStore::schemaVersion() {
    return static_cast<int>(sqlInteger(database_.read("SELECT MAX(version) FROM schema_version")[0][0]));
}

void GameStore::storeStatistics(const std::string& deviceId,
                                const std::vector<std::pair<std::string, int64_t>>& fields, int64_t receivedAt) {
    database_.transaction([&](SqlSession& session) {
        int64_t upload = sqlInteger(session.query(
            "INSERT INTO stat_uploads (device_id, received_at) VALUES ($1, $2) RETURNING id", {deviceId, receivedAt})[0][0]);
        for (const auto& [field, value] : fields)
            session.execute("INSERT INTO stat_values (upload_id, field, value) VALUES ($1, $2, $3)", {upload, field, value});
    });
}

GameStore::Standing GameStore::recordScore(const ScoreUpload& upload) {
    std::optional<Standing> total;
    database_.transaction([&](SqlSession& session) {
        int64_t reached = sqlInteger(session.query(
            "INSERT INTO score_uploads (top_id, device_id, day, value, name, exp, received_at)"
            " VALUES ($1, $2, $3, $4, $5, $6, $7) RETURNING id",
            {upload.topId, upload.deviceId, upload.day, upload.value, upload.name, upload.exp, upload.receivedAt})[0][0]);
        for (const std::string& period : {upload.day, std::string(kTotalPeriod)})
            session.execute(kRaiseBest, {upload.topId, period, upload.deviceId, upload.name, upload.value, upload.exp, reached});
        // Where writes do not take turns, reading here spares the upload a second connection.
        if (!database_.writesTakeTurns())
            total = standingOf(session.query(kStandingQuery, standingParams(upload.topId, kTotalPeriod, upload.deviceId)));
    });
    if (database_.writesTakeTurns()) total = standing(upload.topId, kTotalPeriod, upload.deviceId);
    return total.value_or(Standing{});
}

GameStore::BoardView GameStore::board(const std::string& topId, const std::string& period,
                                      const std::string& yesterday, const std::string& deviceId, int limit) {
    SqlRows rows = database_.read(kBoardQuery, {topId, period, static_cast<int64_t>(limit), deviceId, yesterday,
                                                kCountedPlaces});
    BoardView view;
    for (const SqlRow& row : rows) {
        int64_t part = sqlInteger(row[0]), value = sqlInteger(row[2]), third = sqlInteger(row[3]);
        if (part == 0)
            view.top.push_back({static_cast<int64_t>(view.top.size() + 1), row[1].value_or(""), value, third});
        else
            (part == 1 ? view.mine : view.mineYesterday) = Standing{third, value};
    }
    return view;
}

std::optional<GameStore::Standing> GameStore::standing(const std::string& topId, const std::string& period,
                                                       const std::string& deviceId) {
    return standingOf(database_.read(kStandingQuery, standingParams(topId, period, deviceId)));
}

bool GameStore::claimReward(const std::string& topId, const std::string& deviceId, const std::string& day,
                            int64_t place, int64_t claimedAt) {
    int64_t inserted = 0;
    // The key on (top, device, day) settles two claims racing on different servers.
    database_.transaction([&](SqlSession& session) {
        inserted = session.execute(
            "INSERT INTO reward_claims (top_id, device_id, day, place, claimed_at) VALUES ($1, $2, $3, $4, $5)"
            " ON CONFLICT (top_id, device_id, day) DO NOTHING",
            {topId, deviceId, day, place, claimedAt});
    });
    return inserted == 1;
}

int64_t GameStore::statisticsUploads(const std::string& deviceId) {
    return sqlInteger(database_.read("SELECT COUNT(*) FROM stat_uploads WHERE device_id = $1", {deviceId})[0][0]);
}

bool GameStore::healthy() {
    try {
        database_.read("SELECT 1");
        return true;
    } catch (const StorageError&) {
        return false;
    }
}
