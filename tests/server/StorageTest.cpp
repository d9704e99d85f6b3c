// The storage layer on both backends: migrations, transactions that fail, concurrent writers.
#include "server/ServerBackends.h"

#include <thread>

#include "server/GameStore.h"

namespace {

class StorageTest : public ServerBackendTest {};

// The second migrate() must change nothing: the version still equals the number of schema steps.
TEST_P(StorageTest, MigrationsRunOnceAndANewerSchemaIsRefused) {
    std::unique_ptr<SqlDatabase> sql = database().open();
    GameStore store(*sql);
    store.migrate();
    store.migrate();
    EXPECT_EQ(store.schemaVersion(), static_cast<int>(sql->schemaSteps().size()));

    // Version 999 poses as a schema from a newer program. The row has to go again afterwards,
    // because the other tests of this program use the same database.
    sql->transaction([](SqlSession& session) { session.execute("INSERT INTO schema_version (version) VALUES (999)"); });
    EXPECT_THROW(store.migrate(), StorageError);
    sql->transaction([](SqlSession& session) { session.execute("DELETE FROM schema_version WHERE version = 999"); });
    EXPECT_NO_THROW(store.migrate());
}

// The tests here write under different days, 20300101, 20300105 and 20300110, which keeps their
// rows apart in the shared database.
TEST_P(StorageTest, AFailedWriteKeepsNothingWhileConcurrentWritesAllLand) {
    std::unique_ptr<SqlDatabase> sql = database().open();
    GameStore store(*sql);
    store.migrate();
    // The first insert is valid and the second names a table that does not exist. The error must
    // leave transaction() as a StorageError and take the first insert with it.
    EXPECT_THROW(sql->transaction([](SqlSession& session) {
        session.execute("INSERT INTO reward_claims (top_id, device_id, day, place, claimed_at) VALUES ('101', 'half', '20300101', 1, 0)");
        session.execute("INSERT INTO no_such_table VALUES (1)");
    }),
                 StorageError);
    EXPECT_TRUE(store.claimReward("101", "half", "20300101", 1, 0));  // the first insert was rolled back

    std::vector<std::thread> writers;
    for (int writer = 0; writer < 8; ++writer)
        writers.emplace_back([&store, writer] {
            // Eight threads share one store, and each writes rising scores for its own device.
            // Writer 7 ends at 7 * 100 + 24 = 724, the highest of all, so a lost last write would
            // show in the checks below.
            for (int i = 0; i < 25; ++i)
                store.recordScore({"101", "storage-" + std::to_string(writer), "20300105", "W", writer * 100 + i, 1, i});
        });
    for (std::thread& writer : writers) writer.join();
    GameStore::BoardView view = store.board("101", "20300105", "20300104", "storage-7", 50);
    ASSERT_EQ(view.top.size(), 8u);
    EXPECT_EQ(view.top[0].value, 724);
    ASSERT_TRUE(view.mine);
    EXPECT_EQ(view.mine->rank, 1);
}

TEST_P(StorageTest, PlacesRankTiesByWhoCameFirstAndStopBeingCountedPastTheLastShownOne) {
    std::unique_ptr<SqlDatabase> sql = database().open();
    GameStore store(*sql);
    store.migrate();
    // Player i scores 5000 - i, except that players 1 and 2 tie and player 2 got there first.
    const int64_t players = GameStore::kCountedPlaces + 2;
    // Rows are inserted directly because the test needs to choose "reached", the tie-breaker.
    // Players 1 and 2 both hold 4999, with reached 1 and -1, so player 2 takes place 2 and player
    // 1 place 3.
    sql->transaction([&](SqlSession& session) {
        for (int64_t i = 0; i < players; ++i)
            session.execute("INSERT INTO best_scores (top_id, period, device_id, name, value, exp, reached)"
                            " VALUES ('101', '20300110', $1, 'P', $2, 0, $3)",
                            {"rank-" + std::to_string(i), i == 2 ? 4999 : 5000 - i, i == 2 ? -1 : i});
    });
    // Player 999 is still counted, at place 1000. Players 1000 and 1001 would be 1001st and
    // 1002nd, but both report one past the last counted place.
    const std::pair<int, int64_t> places[] = {
        {0, 1}, {2, 2}, {1, 3}, {3, 4}, {999, 1000}, {1000, GameStore::kCountedPlaces + 1}, {1001, GameStore::kCountedPlaces + 1},
    };
    for (auto [player, place] : places) {
        std::optional<GameStore::Standing> standing = store.standing("101", "20300110", "rank-" + std::to_string(player));
        ASSERT_TRUE(standing) << player;
        EXPECT_EQ(standing->rank, place) << player;
    }
    // A device without a score has no standing at all, as opposed to a last place.
    EXPECT_FALSE(store.standing("101", "20300110", "nobody"));
}

INSTANTIATE_TEST_SUITE_P(Backends, StorageTest, testing::Values(Backend::Sqlite, Backend::Postgres), backendName);

}  // namespace
