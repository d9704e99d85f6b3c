#include "server/GameStore.h"

namespace {

// The place is one more than the number ahead, counted no further than kCountedPlaces.
// "o.value >= b.value" is implied by the rest but lets the count walk the ordering index from the
// top down to the device instead of the whole board.
const char* const kStandingQuery =
    "SELECT b.value, 1 + (SELECT COUNT(*) FROM (SELECT 1 FROM best_scores o"
    " WHERE o.top_id = b.top_id AND o.period = b.period"
    " AND o.value >= b.value AND (o.value > b.value OR o.reached < b.reached) LIMIT $4) ahead)"
    " FROM best_scores b WHERE b.top_id = $1 AND b.period = $2 AND b.device_id = $3";

// The name and experience follow the latest upload; the score and the moment it was reached only
// change when it is beaten.
const char* const kRaiseBest =
    "INSERT INTO best_scores (top_id, period, device_id, name, value, exp, reached)"
    " VALUES ($1, $2, $3, $4, $5, $6, $7)"
    " ON CONFLICT (top_id, period, device_id) DO UPDATE SET name = excluded.name, exp = excluded.exp,"
    " reached = CASE WHEN excluded.value > best_scores.value THEN excluded.reached ELSE best_scores.reached END,"
    " value = CASE WHEN excluded.value > best_scores.value THEN excluded.value ELSE best_scores.value END";

std::optional<GameStore::Standing> standingIn(SqlSession& session, const std::string& topId,
                                              const std::string& period, const std::string& deviceId) {
    SqlRows rows = session.query(kStandingQuery, {topId, period, deviceId, GameStore::kCountedPlaces});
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
    int version = 0;
    database_.read([&](SqlSession& session) {
        version = static_cast<int>(sqlInteger(session.query("SELECT MAX(version) FROM schema_version")[0][0]));
    });
    return version;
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
    Standing total;
    // The standing is read in the same transaction: on SQLite that is the writer's connection,
    // whose cache no other writer invalidates, and the upload does not queue again for a reader.
    database_.transaction([&](SqlSession& session) {
        int64_t reached = sqlInteger(session.query(
            "INSERT INTO score_uploads (top_id, device_id, day, value, name, exp, received_at)"
            " VALUES ($1, $2, $3, $4, $5, $6, $7) RETURNING id",
            {upload.topId, upload.deviceId, upload.day, upload.value, upload.name, upload.exp, upload.receivedAt})[0][0]);
        for (const std::string& period : {upload.day, std::string(kTotalPeriod)})
            session.execute(kRaiseBest, {upload.topId, period, upload.deviceId, upload.name, upload.value, upload.exp, reached});
        total = standingIn(session, upload.topId, kTotalPeriod, upload.deviceId).value_or(Standing{});
    });
    return total;
}

GameStore::BoardView GameStore::board(const std::string& topId, const std::string& period,
                                      const std::string& yesterday, const std::string& deviceId, int limit) {
    BoardView view;
    database_.read([&](SqlSession& session) {
        SqlRows rows = session.query(
            "SELECT name, value, exp FROM best_scores WHERE top_id = $1 AND period = $2"
            " ORDER BY value DESC, reached ASC LIMIT $3",
            {topId, period, static_cast<int64_t>(limit)});
        view.top.clear();
        for (size_t i = 0; i < rows.size(); ++i)
            view.top.push_back({static_cast<int64_t>(i + 1), rows[i][0].value_or(""), sqlInteger(rows[i][1]),
                                sqlInteger(rows[i][2])});
        view.mine = standingIn(session, topId, period, deviceId);
        view.mineYesterday = standingIn(session, topId, yesterday, deviceId);
    });
    return view;
}

std::optional<GameStore::Standing> GameStore::standing(const std::string& topId, const std::string& period,
                                                       const std::string& deviceId) {
    std::optional<Standing> result;
    database_.read([&](SqlSession& session) { result = standingIn(session, topId, period, deviceId); });
    return result;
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
    int64_t count = 0;
    database_.read([&](SqlSession& session) {
        count = sqlInteger(session.query("SELECT COUNT(*) FROM stat_uploads WHERE device_id = $1", {deviceId})[0][0]);
    });
    return count;
}

bool GameStore::healthy() {
    try {
        database_.read([](SqlSession& session) { session.query("SELECT 1"); });
        return true;
    } catch (const StorageError&) {
        return false;
    }
}
