// The storage layer on both backends: migrations, transactions that fail, concurrent writers.
#include "server/ServerBackends.h"

#include <thread>

#include "server/GameStore.h"

namespace {

class StorageTest : public ServerBackendTest {};

TEST_P(StorageTest, MigrationsRunOnceAndANewerSchemaIsRefused) {
    std::unique_ptr<SqlDatabase> sql = database().open();
    GameStore store(*sql);
    store.migrate();
    store.migrate();
    EXPECT_EQ(store.schemaVersion(), static_cast<int>(sql->schemaSteps().size()));

    sql->transaction([](SqlSession& session) { session.execute("INSERT INTO schema_version (version) VALUES (999)"); });
    EXPECT_THROW(store.migrate(), StorageError);
    sql->transaction([](SqlSession& session) { session.execute("DELETE FROM schema_version WHERE version = 999"); });
    EXPECT_NO_THROW(store.migrate());
}

TEST_P(StorageTest, AFailedWriteKeepsNothingWhileConcurrentWritesAllLand) {
    std::unique_ptr<SqlDatabase> sql = database().open();
    GameStore store(*sql);
    store.migrate();
    EXPECT_THROW(sql->transaction([](SqlSession& session) {
        session.execute("INSERT INTO reward_claims (top_id, device_id, day, place, claimed_at) VALUES ('101', 'half', '20300101', 1, 0)");
        session.execute("INSERT INTO no_such_table VALUES (1)");
    }),
                 StorageError);
    EXPECT_TRUE(store.claimReward("101", "half", "20300101", 1, 0));  // the first insert was rolled back

    std::vector<std::thread> writers;
    for (int writer = 0; writer < 8; ++writer)
        writers.emplace_back([&store, writer] {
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

INSTANTIATE_TEST_SUITE_P(Backends, StorageTest, testing::Values(Backend::Sqlite, Backend::Postgres), backendName);

}  // namespace
