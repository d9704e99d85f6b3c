// SQLite's write-ahead log under readers and writers that never pause: it must start over now and
// then instead of growing for as long as the server runs.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/TemporaryDirectory.h"
#include "server/GameStore.h"
#include "server/SqliteDatabase.h"

namespace {

TEST(SqliteLogTest, TheLogStartsOverUnderSteadyReadsAndWrites) {
    TemporaryDirectory files;
    const std::string path = files.path() + "steady.db";
    SqliteDatabase sql(path);
    GameStore store(sql);
    store.migrate();

    std::atomic<bool> writing{true};
    std::vector<std::thread> readers;
    for (int reader = 0; reader < 3; ++reader)
        readers.emplace_back([&] {
            while (writing) store.board("101", "20300120", "20300119", "steady-1", 50);
        });
    uintmax_t largest = 0;
    for (int upload = 0; upload < 12000; ++upload) {
        store.recordScore({"101", "steady-" + std::to_string(upload % 500), "20300120", "S", upload, 0, upload});
        if (upload % 100 == 0) largest = std::max(largest, std::filesystem::file_size(path + "-wal"));
    }
    writing = false;
    for (std::thread& reader : readers) reader.join();
    // Without starting over the log held every page written, well past 100 MiB.
    EXPECT_LT(largest, uintmax_t(64) << 20);
}

}  // namespace
