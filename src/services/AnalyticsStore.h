#pragma once
// Where the analytics stand-ins deliver: an SQLite database beside the saved progress
// (analytics.sqlite3 in the profile folder; in memory when the progress store is), so that a
// developer can query what the game reported (`brumalo analytics`, or sqlite3 itself):
//
//   sessions(id, started, application, device)                     one row per run
//   events(id, time, session, backend, kind, name, params)         one row per delivered call
//
// kind is "event", "user_property", "user_id", "crash_log", "ad_revenue" or "progression"; params
// is a JSON object; time is UTC with milliseconds, taken when the call was made.
//
// Record() is all the frame path pays: the call is put on a queue. A writer thread of the store
// opens the database on first need and writes the queue in batches (BatchSize, or every
// BatchInterval), one transaction each, in WAL mode so that readers never block it. A database
// that is damaged, locked past the busy timeout or cannot be made never stops the game: one error
// line names the file and the reason, and from then on this run's records are dropped and
// counted (Dropped(), said again when the store closes). So is a queue past MaxPending.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

struct sqlite3;

namespace services {

struct AnalyticsRecord {
    int64_t id = 0;          // read back only
    std::string time;        // "2026-01-12T10:03:22.123Z"
    int64_t session = 0;     // read back only
    std::string backend;     // "firebase", "bytebrew"
    std::string kind;
    std::string name;
    std::string params;      // a JSON object
};

// Which records to read: those named `name` (all when empty), the `last` ones (all when 0),
// oldest first.
struct AnalyticsQuery {
    std::string name;
    int64_t last = 0;
};

class AnalyticsStore {
public:
    static constexpr std::string_view FileName = "analytics.sqlite3";
    static constexpr size_t BatchSize = 256;
    static constexpr std::chrono::milliseconds BatchInterval{250};
    static constexpr size_t MaxPending = 100000;
    static constexpr int BusyTimeoutMs = 1000;

    // The current engine's store, opened beside engine::Prefs::Current() on first use.
    static AnalyticsStore& Current();

    // `file` may be ":memory:". `device` and `application` go into this run's session row.
    AnalyticsStore(std::filesystem::path file, std::string application, std::string device);
    ~AnalyticsStore();   // writes what is queued, then closes
    AnalyticsStore(const AnalyticsStore&) = delete;
    AnalyticsStore& operator=(const AnalyticsStore&) = delete;

    // Text that is not UTF-8 is written with replacement characters rather than lost.
    void Record(std::string_view backend, std::string_view kind, std::string_view name, const nlohmann::ordered_json& params);
    void Flush();        // returns once everything recorded before it is written or dropped
    uint64_t Written() const;
    uint64_t Dropped() const;
    bool Failed() const;
    const std::filesystem::path& File() const { return file; }

    // Flushes, then reads through the store's own connection (a database in memory has no other).
    std::vector<AnalyticsRecord> Records(const AnalyticsQuery& query = {});

    // The records of a database file, opened read-only (nothing on disk changes); throws
    // std::runtime_error with one sentence when it cannot be read.
    struct Contents {
        std::vector<AnalyticsRecord> records;
        int64_t total = 0;       // records in the file
        int64_t sessions = 0;
    };
    static Contents ReadFile(const std::filesystem::path& file, const AnalyticsQuery& query);

private:
    void WriterLoop();
    bool Open();
    void Fail(std::string_view reason);
    void Write(std::vector<AnalyticsRecord>& batch);

    const std::filesystem::path file;
    const std::string application, device;

    mutable std::mutex queueLock;            // guards the queue and the counters below
    std::condition_variable wake;            // the writer: work, a flush or the end
    std::condition_variable progressed;      // Flush(): the writer has got further
    std::vector<AnalyticsRecord> pending;
    uint64_t recorded = 0, handled = 0, written = 0, dropped = 0;
    bool flushWanted = false, stopping = false, failed = false;

    std::mutex dbLock;                       // the connection: the writer, and Records()
    sqlite3* db = nullptr;
    bool opened = false;
    int64_t session = 0;
    std::thread writer;
};

}  // namespace services
