/*
 * Queues analytics calls in memory and lets one writer thread move them into SQLite. Record stamps
 * and serialises a call, then appends it under queueLock; WriterLoop swaps the queue out and Write
 * stores it as one transaction under dbLock. Open runs at the first batch, and Fail ends recording
 * for the rest of the run. Flush and Records wait on the handled counter, which covers written and
 * dropped records alike. Where both locks are needed, dbLock is taken first and queueLock inside
 * it; keep that order to avoid a deadlock.
 */
#include "services/AnalyticsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"

namespace services {
namespace {

constexpr const char* Schema =
    "CREATE TABLE IF NOT EXISTS sessions(id INTEGER PRIMARY KEY, started TEXT NOT NULL, application TEXT NOT NULL,"
    " device TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY, time TEXT NOT NULL, session INTEGER NOT NULL,"
    " backend TEXT NOT NULL, kind TEXT NOT NULL, name TEXT NOT NULL, params TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS events_by_name ON events(name);";

std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    // Only the part below a second is kept: 1700000000123 ms gives 123, printed as ".123Z".
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec, ms);
}

// Owns a prepared statement. A null handle means preparing failed; callers check it and fetch the
// reason from the connection.
struct Statement {
    sqlite3_stmt* handle = nullptr;
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &handle, nullptr) != SQLITE_OK) handle = nullptr;
    }
    ~Statement() { sqlite3_finalize(handle); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    // SQLITE_TRANSIENT makes SQLite copy the text, which lets callers pass temporaries such as
    // UtcNow()'s result.
    void Text(int index, std::string_view text) {
        sqlite3_bind_text(handle, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
};

// Copies at once, because SQLite's pointer lasts only until the next step or finalize; NULL
// becomes an empty string.
std::string Column(sqlite3_stmt* statement, int column) {
    const auto* text = sqlite3_column_text(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

// The chosen records of an open connection, with the filter bound, never spliced into the SQL.
std::vector<AnalyticsRecord> Select(sqlite3* db, const AnalyticsQuery& query) {
    // Sorting downwards makes LIMIT keep the newest rows, and the reverse at the end restores
    // oldest first: with ids 1 to 5 and last = 2 it reads 5, 4 and returns 4, 5. A negative LIMIT
    // means no limit in SQLite.
    Statement select(db,
                     "SELECT id, time, session, backend, kind, name, params FROM events"
                     " WHERE (?1 = '' OR name = ?1) ORDER BY id DESC LIMIT ?2");
    if (!select.handle) throw std::runtime_error(sqlite3_errmsg(db));
    select.Text(1, query.name);
    sqlite3_bind_int64(select.handle, 2, query.last > 0 ? query.last : -1);
    std::vector<AnalyticsRecord> records;
    int code;
    while ((code = sqlite3_step(select.handle)) == SQLITE_ROW) {
        AnalyticsRecord record;
        record.id = sqlite3_column_int64(select.handle, 0);
        record.time = Column(select.handle, 1);
        record.session = sqlite3_column_int64(select.handle, 2);
        record.backend = Column(select.handle, 3);
        record.kind = Column(select.handle, 4);
        record.name = Column(select.handle, 5);
        record.params = Column(select.handle, 6);
        records.push_back(std::move(record));
    }
    if (code != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
    std::reverse(records.begin(), records.end());
    return records;
}

int64_t Count(sqlite3* db, const char* sql) {
    Statement count(db, sql);
    if (!count.handle || sqlite3_step(count.handle) != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(db));
    return sqlite3_column_int64(count.handle, 0);
}

// The store's slot in the engine; closed (queue written) when the engine ends.
struct StoreSlot {
    std::unique_ptr<AnalyticsStore> store;
    void TearDown() { store.reset(); }
};

}  // namespace

AnalyticsStore& AnalyticsStore::Current() {
    auto& slot = engine::Engine::Instance().slots().Get<StoreSlot>();
    if (!slot.store) {
        const auto& prefs = engine::Prefs::Current().File();
        const bool inMemory = prefs == engine::Prefs::InMemory;
        // A device id is kept in the profile folder: a store in memory (a test) asks for none.
        slot.store = std::make_unique<AnalyticsStore>(inMemory ? std::filesystem::path(engine::Prefs::InMemory) : prefs.parent_path() / FileName,
                                                      engine::Platform::ApplicationIdentifier(),
                                                      inMemory ? std::string() : engine::Platform::DeviceIdentifier());
    }
    return *slot.store;
}

AnalyticsStore::AnalyticsStore(std::filesystem::path file, std::string application, std::string device)
    : file(std::move(file)), application(std::move(application)), device(std::move(device)) {
    pending.reserve(BatchSize);
    // Started in the body, when the locks and the queue that WriterLoop uses are already built.
    writer = std::thread([this] { WriterLoop(); });
}

AnalyticsStore::~AnalyticsStore() {
    {
        std::lock_guard lock(queueLock);
        // Set under the lock so that the writer cannot miss it between testing its condition and
        // going to sleep.
        stopping = true;
    }
    wake.notify_all();
    writer.join();
    if (dropped > 0)
        engine::Log::Error(fmt::format("[Analytics] {} analytics records of this run were not written to {}", dropped, file.string()));
    sqlite3_close(db);
}

void AnalyticsStore::Record(std::string_view backend, std::string_view kind, std::string_view name, const nlohmann::ordered_json& params) {
    // The time and the JSON text are made before the lock is taken, keeping the locked part short.
    // Both zeros are placeholders: SQLite assigns the id, and Write binds the session.
    AnalyticsRecord record{0, UtcNow(), 0, std::string(backend), std::string(kind), std::string(name),
                           params.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)};
    bool full;
    {
        std::lock_guard lock(queueLock);
        ++recorded;
        if (failed || pending.size() >= MaxPending) {
            ++dropped;
            // A refused record counts as handled too; otherwise Flush would wait for a total that
            // handled could not reach.
            ++handled;
            return;
        }
        pending.push_back(std::move(record));
        full = pending.size() >= BatchSize;
    }
    // Smaller queues wait for the writer's next interval.
    if (full) wake.notify_one();
}

void AnalyticsStore::Flush() {
    std::unique_lock lock(queueLock);
    // Calls recorded during the wait do not raise the mark, so a busy producer cannot hold Flush
    // up for good. With 10 recorded and 7 handled, it waits for handled to reach 10.
    const uint64_t target = recorded;
    flushWanted = true;
    wake.notify_one();
    progressed.wait(lock, [&] { return handled >= target; });
}

uint64_t AnalyticsStore::Written() const {
    std::lock_guard lock(queueLock);
    return written;
}

uint64_t AnalyticsStore::Dropped() const {
    std::lock_guard lock(queueLock);
    return dropped;
}

bool AnalyticsStore::Failed() const {
    std::lock_guard lock(queueLock);
    return failed;
}

void AnalyticsStore::WriterLoop() {
    std::vector<AnalyticsRecord> batch;
    batch.reserve(BatchSize);
    for (;;) {
        bool last;
        {
            std::unique_lock lock(queueLock);
            wake.wait_for(lock, BatchInterval, [&] { return stopping || flushWanted || pending.size() >= BatchSize; });
            flushWanted = false;
            // The swap takes the whole queue in constant time and hands back the emptied batch
            // with its capacity, so Record can go on while the database is written.
            batch.swap(pending);
            last = stopping;
        }
        if (!batch.empty()) Write(batch);
        progressed.notify_all();
        if (last) {
            std::lock_guard lock(queueLock);
            // A record may have been queued while the last batch was being written; then the loop
            // goes round again, without waiting since stopping is set.
            if (pending.empty()) return;
        }
    }
}

void AnalyticsStore::Write(std::vector<AnalyticsRecord>& batch) {
    const uint64_t count = batch.size();
    bool ok = false;
    {
        std::lock_guard lock(dbLock);
        if (Open()) {
            std::string problem;
            // IMMEDIATE takes the write lock up front, so waiting for another writer happens here,
            // before any row is inserted.
            if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
                problem = sqlite3_errmsg(db);
            } else {
                Statement insert(db, "INSERT INTO events(time, session, backend, kind, name, params) VALUES(?,?,?,?,?,?)");
                if (!insert.handle) problem = sqlite3_errmsg(db);
                for (auto& record : batch) {
                    if (!problem.empty()) break;
                    insert.Text(1, record.time);
                    sqlite3_bind_int64(insert.handle, 2, session);
                    insert.Text(3, record.backend);
                    insert.Text(4, record.kind);
                    insert.Text(5, record.name);
                    insert.Text(6, record.params);
                    if (sqlite3_step(insert.handle) != SQLITE_DONE) problem = sqlite3_errmsg(db);
                    // A stepped statement must be reset before the next record can be bound to it.
                    sqlite3_reset(insert.handle);
                }
                if (problem.empty() && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) problem = sqlite3_errmsg(db);
                // The batch is stored whole or not at all, which is why one `ok` can count all its
                // records. The reason was saved before, as ROLLBACK replaces the connection's
                // error message.
                if (!problem.empty()) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            }
            // `insert` is out of scope and finalized by now; sqlite3_close in Fail would refuse to
            // close with a statement still open.
            if (problem.empty()) ok = true;
            else Fail(problem);
        }
    }
    batch.clear();
    // The outcome and handled change under one lock, so a Flush that wakes sees matching counters.
    std::lock_guard lock(queueLock);
    (ok ? written : dropped) += count;
    handled += count;
}

bool AnalyticsStore::Open() {
    // Tried once per store: `opened` is set before the attempt, so after a failure each later
    // batch gets false here and is dropped. Called with dbLock held.
    if (opened) return db != nullptr;
    opened = true;
    std::error_code ec;
    // The error is not examined, because a missing folder makes the open below fail with a reason.
    if (file != engine::Prefs::InMemory) std::filesystem::create_directories(file.parent_path(), ec);
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
        Fail(db ? sqlite3_errmsg(db) : "out of memory");
        return false;
    }
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    std::string problem;
    if (file != engine::Prefs::InMemory && sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK)
        problem = sqlite3_errmsg(db);
    // Each step runs only while `problem` is empty, so the first error is the one reported. IF NOT
    // EXISTS lets a file from an earlier run be used again.
    if (problem.empty() && sqlite3_exec(db, Schema, nullptr, nullptr, nullptr) != SQLITE_OK) problem = sqlite3_errmsg(db);
    if (problem.empty()) {
        Statement insert(db, "INSERT INTO sessions(started, application, device) VALUES(?,?,?)");
        if (insert.handle) {
            insert.Text(1, UtcNow());
            insert.Text(2, application);
            insert.Text(3, device);
        }
        if (!insert.handle || sqlite3_step(insert.handle) != SQLITE_DONE) problem = sqlite3_errmsg(db);
        else session = sqlite3_last_insert_rowid(db);
    }
    if (problem.empty()) return true;
    Fail(problem);
    return false;
}

// Needs dbLock held, since it closes the shared connection. The null `db` makes Open and Records
// give up and keeps the destructor from closing it twice; `failed` makes Record drop new calls at
// once.
void AnalyticsStore::Fail(std::string_view reason) {
    sqlite3_close(db);
    db = nullptr;
    {
        std::lock_guard lock(queueLock);
        if (failed) return;
        failed = true;
    }
    engine::Log::Error(fmt::format("[Analytics] cannot record to {}: {}; the game goes on, and this run's analytics are dropped and counted",
                                   file.string(), reason));
}

std::vector<AnalyticsRecord> AnalyticsStore::Records(const AnalyticsQuery& query) {
    Flush();
    std::lock_guard lock(dbLock);
    // Null before the first batch is written, as well as after a failure.
    if (!db) return {};
    return Select(db, query);
}

AnalyticsStore::Contents AnalyticsStore::ReadFile(const std::filesystem::path& path, const AnalyticsQuery& query) {
    sqlite3* connection = nullptr;
    const int code = sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READONLY, nullptr);
    // SQLite can hand back a connection even when opening fails, so the guard comes before the
    // check; it closes on every way out, including the throws.
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> guard(connection, sqlite3_close);
    if (code != SQLITE_OK) throw std::runtime_error(fmt::format("{} cannot be opened: {}", path.string(), connection ? sqlite3_errmsg(connection) : "out of memory"));
    sqlite3_busy_timeout(connection, BusyTimeoutMs);
    try {
        Contents contents;
        contents.records = Select(connection, query);
        contents.total = Count(connection, "SELECT count(*) FROM events");
        contents.sessions = Count(connection, "SELECT count(*) FROM sessions");
        return contents;
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(fmt::format("{} cannot be read as an analytics database: {}", path.string(), e.what()));
    }
}

}  // namespace services
