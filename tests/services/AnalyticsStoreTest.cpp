// The analytics database: batches reach the file with their session; reading filters with bound
// parameters; a damaged or locked database never stops the game: one line, then the records are
// dropped and counted.
#include <sqlite3.h>

#include <fstream>

#include "TestWorld.h"
#include "engine/TempFolder.h"
#include "services/AnalyticsStore.h"

using services::AnalyticsQuery;
using services::AnalyticsStore;

namespace {

// Feeds an analytics store through Record and Flush, then checks what reached its SQLite file,
// mostly by reading it back with the static ReadFile. The fixture's temporary folder fixes the
// path, so two stores built by Store() one after the other act as two runs of the game on one
// database. The counters and the file are looked at only after a Flush. The failure tests also
// read the captured log, where the order of the checks matters.
class AnalyticsDatabase : public TestWorld {
protected:
    std::filesystem::path File() const { return folder / std::string(AnalyticsStore::FileName); }
    std::unique_ptr<AnalyticsStore> Store() { return std::make_unique<AnalyticsStore>(File(), "com.halvane.brumalo", "device-1"); }
    TempFolder folder;
};

}  // namespace

TEST_F(AnalyticsDatabase, RecordsReachTheFileInOrderWithTheirSession) {
    auto store = Store();
    // Even i is named "even" and odd i "odd", so the first record is "even" with i 0 and the last
    // two odd ones carry 997 and 999.
    for (int i = 0; i < 1000; ++i) store->Record("firebase", "event", i % 2 ? "odd" : "even", {{"i", i}});
    store->Record("bytebrew", "user_property", "days_played", {{"value", "1"}});
    store->Flush();
    EXPECT_EQ(store->Written(), 1001u);
    EXPECT_EQ(store->Dropped(), 0u);

    const auto all = AnalyticsStore::ReadFile(File(), {});
    EXPECT_EQ(all.total, 1001);
    EXPECT_EQ(all.sessions, 1);
    ASSERT_EQ(all.records.size(), 1001u);
    EXPECT_EQ(all.records.front().name, "even");
    EXPECT_EQ(all.records.front().params, R"({"i":0})");
    EXPECT_EQ(all.records.front().session, 1);
    EXPECT_EQ(all.records.back().backend, "bytebrew");
    // The time differs on each run, so only its length is compared: 24 characters, with
    // milliseconds and a closing Z.
    EXPECT_EQ(all.records.back().time.size(), std::string("2026-01-12T10:03:22.123Z").size());

    // A limit keeps the newest matches but returns them oldest first: 997, then 999.
    const auto lastOdd = AnalyticsStore::ReadFile(File(), {"odd", 2});
    ASSERT_EQ(lastOdd.records.size(), 2u);
    EXPECT_EQ(lastOdd.records[0].params, R"({"i":997})");
    EXPECT_EQ(lastOdd.records[1].params, R"({"i":999})");

    // The first store is destroyed before the second opens the same file, which then counts as
    // session 2.
    store.reset();
    auto second = Store();
    second->Record("firebase", "event", "open_app", nlohmann::ordered_json::object());
    second->Flush();
    const auto reopened = AnalyticsStore::ReadFile(File(), {"open_app", 0});
    // The session count covers the whole file, not just the single record that matches the name.
    EXPECT_EQ(reopened.sessions, 2);
    EXPECT_EQ(reopened.records.at(0).session, 2);
}

TEST_F(AnalyticsDatabase, ANameIsAValueToMatchNeverSql) {
    auto store = Store();
    store->Record("firebase", "event", "open_app", nlohmann::ordered_json::object());
    store->Flush();
    // Spliced into the SQL, the quoted names would match everything or drop the table; "%" would
    // match if names were compared with LIKE.
    for (const char* name : {"' OR '1'='1", "x'; DROP TABLE events; --", "%", "open_app' --"})
        EXPECT_TRUE(AnalyticsStore::ReadFile(File(), {name, 0}).records.empty()) << name;
    EXPECT_EQ(AnalyticsStore::ReadFile(File(), {}).total, 1);
}

TEST_F(AnalyticsDatabase, ADamagedDatabaseDropsAndCountsInOneLine) {
    std::ofstream(File(), std::ios::binary) << std::string(8192, '\x5a');
    auto store = Store();
    for (int i = 0; i < 10; ++i) store->Record("firebase", "event", "tap", nlohmann::ordered_json::object());
    store->Flush();
    // A second batch after the failed one must be counted too, 10 + 5 = 15, without logging
    // another error.
    for (int i = 0; i < 5; ++i) store->Record("firebase", "event", "tap", nlohmann::ordered_json::object());
    store->Flush();
    EXPECT_TRUE(store->Failed());
    EXPECT_EQ(store->Written(), 0u);
    EXPECT_EQ(store->Dropped(), 15u);
    ASSERT_EQ(log.Errors().size(), 1u) << ::testing::PrintToString(log.Errors());
    EXPECT_NE(log.Errors()[0].find(File().string() + ": file is not a database"), std::string::npos) << log.Errors()[0];
    // Destroying the store logs the total, so the check for exactly one error has to come before
    // this.
    store.reset();
    EXPECT_TRUE(log.HasError("15 analytics records of this run were not written"));
    std::ifstream in(File(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string(8192, '\x5a')) << "left as it was";
    EXPECT_THROW(AnalyticsStore::ReadFile(File(), {}), std::runtime_error);
}

TEST_F(AnalyticsDatabase, ADatabaseLockedByAnotherProgramDropsAndCounts) {
    auto store = Store();
    store->Record("firebase", "event", "before", nlohmann::ordered_json::object());
    store->Flush();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // EXCLUSIVE takes the lock at once rather than at the first write. It is held until after the
    // Flush, since an earlier ROLLBACK could let the record through.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->Record("firebase", "event", "while_locked", nlohmann::ordered_json::object());
    store->Flush();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(store->Written(), 1u);
    EXPECT_EQ(store->Dropped(), 1u);
    EXPECT_TRUE(log.HasError("database is locked")) << ::testing::PrintToString(log.Errors());
}

TEST_F(AnalyticsDatabase, AStoreInMemoryIsReadThroughItsOwnConnection) {
    AnalyticsStore store(engine::Prefs::InMemory, "app", "");
    store.Record("firebase", "event", "a", {{"k", "v"}});
    store.Record("firebase", "event", "b", nlohmann::ordered_json::object());
    // An in-memory SQLite database belongs to the connection that opened it, so the store itself
    // is asked instead of ReadFile. No Flush comes first: Records has to return what was just
    // recorded.
    const auto records = store.Records({"a", 0});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].params, R"({"k":"v"})");
    EXPECT_FALSE(std::filesystem::exists(engine::Prefs::InMemory));
}
