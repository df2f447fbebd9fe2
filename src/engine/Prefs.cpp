#include "engine/Prefs.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <limits>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"

namespace engine {
namespace {

class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt); }

    int Prepare(sqlite3* db, const char* sql) { return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr); }
    sqlite3_stmt* Get() const { return stmt; }

private:
    sqlite3_stmt* stmt = nullptr;
};

// Leaves a cached statement ready for its next use whatever way the caller leaves.
class Bound {
public:
    explicit Bound(const Statement& statement) : stmt(statement.Get()) {}
    ~Bound() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    sqlite3_stmt* operator*() const { return stmt; }

private:
    sqlite3_stmt* stmt;
};

void BindKey(sqlite3_stmt* stmt, std::string_view key) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// Errors that say nothing about the file itself: the store must not be moved aside for them.
bool IsTransient(int code) {
    int primary = code & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM || primary == SQLITE_INTERRUPT;
}

// Answers that say the file itself is damaged or is no database.
bool IsDamage(int code) {
    int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Timestamp() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    return std::filesystem::path(path.string() + std::string(suffix));
}

PrefsSlot& CurrentSlot() { return Engine::Instance().prefs(); }

}  // namespace

struct Prefs::Statements {
    Statement select, upsert, remove, removeAll, keys;
};

Prefs::Prefs(std::filesystem::path path) : file(std::move(path)) {
    bool inMemory = file.native() == InMemory;
    if (!inMemory && file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    std::string reason;
    bool movable = false;
    if (TryOpen(reason, movable)) return;
    // Only a file that is there and unusable is moved; anything else would fail the same way again.
    std::error_code ec;
    bool present = !inMemory && std::filesystem::symlink_status(file, ec).type() != std::filesystem::file_type::not_found && !ec;
    if (!present || !movable) throw PrefsError(fmt::format("[Prefs] cannot open {}: {}", file.string(), reason));
    MoveAside(reason);
    std::string again;
    if (!TryOpen(again, movable))
        throw PrefsError(fmt::format("[Prefs] cannot start a fresh store at {}: {}", file.string(), again));
}

Prefs::~Prefs() { CloseDatabase(); }

void Prefs::CloseDatabase() {
    statements.reset();
    // close_v2: a statement still alive in the caller (a failed check) must not keep the file open.
    if (db) sqlite3_close_v2(db);
    db = nullptr;
}

bool Prefs::TryOpen(std::string& reason, bool& movable) {
    int lastCode = SQLITE_OK;
    auto fail = [&](int code) {
        lastCode = code;
        reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        movable = !IsTransient(code);
        CloseDatabase();
        return false;
    };
    auto open = [&](int flags) {
        int code = sqlite3_open_v2(file.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
        if (code == SQLITE_OK) {
            sqlite3_extended_result_codes(db, 1);
            sqlite3_busy_timeout(db, 2000);
        }
        return code;
    };
    auto check = [&]() {
        Statement statement;
        int code = statement.Prepare(db, "PRAGMA quick_check");
        if (code != SQLITE_OK) return fail(code);
        std::string verdict;
        while ((code = sqlite3_step(statement.Get())) == SQLITE_ROW) {
            if (!verdict.empty()) verdict += "; ";
            verdict += reinterpret_cast<const char*>(sqlite3_column_text(statement.Get(), 0));
        }
        if (code != SQLITE_DONE) return fail(code);
        if (verdict == "ok") return true;
        lastCode = SQLITE_CORRUPT;
        reason = "quick_check: " + verdict;
        movable = true;
        CloseDatabase();
        return false;
    };

    std::error_code ec;
    bool checked = false;
    int code;
    if (file.native() != InMemory && std::filesystem::exists(file, ec)) {
        // Checked read-only first: a writing connection would already checkpoint or drop the log of
        // a broken file, and the file is to be set aside as it was. Only a plain verdict of damage
        // counts here; any other trouble is left for the writing connection to judge.
        if ((code = open(SQLITE_OPEN_READONLY)) != SQLITE_OK) fail(code);
        else checked = check();
        CloseDatabase();
        if (!checked && (IsDamage(lastCode) || !movable)) return false;
    }
    if ((code = open(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) != SQLITE_OK) return fail(code);
    if (!checked && !check()) return false;

    // FULL syncs the log at every commit: WAL's default (NORMAL) may lose the last commits on power loss.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;";
    if ((code = sqlite3_exec(db, setup, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(code);

    statements = std::make_unique<Statements>();
    if ((code = statements->select.Prepare(db, "SELECT type, value FROM prefs WHERE key = ?1")) != SQLITE_OK ||
        (code = statements->upsert.Prepare(db,
             "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
             "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value")) != SQLITE_OK ||
        (code = statements->remove.Prepare(db, "DELETE FROM prefs WHERE key = ?1")) != SQLITE_OK ||
        (code = statements->removeAll.Prepare(db, "DELETE FROM prefs")) != SQLITE_OK ||
        (code = statements->keys.Prepare(db, "SELECT key FROM prefs ORDER BY key")) != SQLITE_OK)
        return fail(code);
    return true;
}

void Prefs::MoveAside(const std::string& reason) {
    auto stamp = Timestamp();
    auto target = WithSuffix(file, ".broken-" + stamp);
    auto taken = [](const std::filesystem::path& path) {
        std::error_code ec;
        return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
    };
    for (int n = 2; taken(target); ++n)
        target = WithSuffix(file, fmt::format(".broken-{}-{}", stamp, n));
    std::error_code ec;
    std::filesystem::rename(file, target, ec);
    if (ec)
        throw PrefsError(fmt::format("[Prefs] {} is unusable ({}) and cannot be moved to {}: {}", file.string(), reason,
                                     target.string(), ec.message()));
    // The log and its index belong to the old file; a fresh database must not replay them.
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        auto from = WithSuffix(file, companion);
        if (!std::filesystem::exists(from)) continue;
        std::filesystem::rename(from, WithSuffix(target, companion), ec);
        if (ec)
            throw PrefsError(fmt::format("[Prefs] cannot move {} aside to {}: {}", from.string(),
                                         WithSuffix(target, companion).string(), ec.message()));
    }
    movedAside = target;
    Log::Error(fmt::format("[Prefs] {} is unusable ({}); moved it to {} and started a fresh store", file.string(), reason,
                           target.string()));
}

void Prefs::Fail(std::string_view action, std::string_view key, int code) const {
    throw PrefsError(fmt::format("[Prefs] cannot {} \"{}\" in {}: {} ({})", action, key, file.string(), sqlite3_errmsg(db),
                                 sqlite3_errstr(code)));
}

bool Prefs::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex);
    Bound select(statements->select);
    BindKey(*select, key);
    int code = sqlite3_step(*select);
    if (code == SQLITE_ROW) return true;
    if (code != SQLITE_DONE) Fail("read", key, code);
    return false;
}

template <class V>
V Prefs::Read(std::string_view key, ValueType type, V fallback, auto read) const {
    std::lock_guard lock(mutex);
    Bound select(statements->select);
    BindKey(*select, key);
    int code = sqlite3_step(*select);
    if (code == SQLITE_DONE) return fallback;
    if (code != SQLITE_ROW) Fail("read", key, code);
    if (sqlite3_column_int(*select, 0) != static_cast<int>(type)) return fallback;
    return read(*select);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
    return Read(key, ValueType::String, std::string(defaultValue), [](sqlite3_stmt* row) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
        int size = sqlite3_column_bytes(row, 1);
        return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
    });
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
    return Read(key, ValueType::Int, defaultValue, [](sqlite3_stmt* row) { return sqlite3_column_int(row, 1); });
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
    return Read(key, ValueType::Float, defaultValue, [](sqlite3_stmt* row) {
        // SQLite keeps a NaN as NULL, so NULL under a float is the NaN that was written.
        if (sqlite3_column_type(row, 1) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
        return static_cast<float>(sqlite3_column_double(row, 1));  // written from a float: exact
    });
}

void Prefs::Write(std::string_view key, ValueType type, auto bindValue) {
    std::lock_guard lock(mutex);
    Bound upsert(statements->upsert);
    BindKey(*upsert, key);
    sqlite3_bind_int(*upsert, 2, static_cast<int>(type));
    bindValue(*upsert);
    // Autocommit: the statement is its own transaction, durable once step answers DONE.
    if (int code = sqlite3_step(*upsert); code != SQLITE_DONE) Fail("write", key, code);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Write(key, ValueType::String, [value](sqlite3_stmt* stmt) {
        // A non-null pointer even for "", so the value is an empty text and not NULL.
        sqlite3_bind_text(stmt, 3, value.empty() ? "" : value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

void Prefs::SetInt(std::string_view key, int value) {
    Write(key, ValueType::Int, [value](sqlite3_stmt* stmt) { sqlite3_bind_int(stmt, 3, value); });
}

void Prefs::SetFloat(std::string_view key, float value) {
    Write(key, ValueType::Float, [value](sqlite3_stmt* stmt) { sqlite3_bind_double(stmt, 3, static_cast<double>(value)); });
}

void Prefs::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex);
    Bound remove(statements->remove);
    BindKey(*remove, key);
    if (int code = sqlite3_step(*remove); code != SQLITE_DONE) Fail("delete", key, code);
}

void Prefs::DeleteAll() {
    std::lock_guard lock(mutex);
    Bound removeAll(statements->removeAll);
    if (int code = sqlite3_step(*removeAll); code != SQLITE_DONE) Fail("delete", "*", code);
}

std::vector<std::string> Prefs::Keys() const {
    std::lock_guard lock(mutex);
    Bound keys(statements->keys);
    std::vector<std::string> result;
    int code;
    while ((code = sqlite3_step(*keys)) == SQLITE_ROW) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(*keys, 0));
        result.emplace_back(text, static_cast<std::size_t>(sqlite3_column_bytes(*keys, 0)));
    }
    if (code != SQLITE_DONE) Fail("list", "*", code);
    return result;
}

Prefs& Prefs::Current() {
    auto& slot = CurrentSlot();
    std::lock_guard lock(slot.mutex);
    if (!slot.store) slot.store = std::make_unique<Prefs>(Platform::ProfileFolder() / FileName);
    return *slot.store;
}

Prefs& Prefs::Use(std::unique_ptr<Prefs> store) {
    if (!store) throw PrefsError("[Prefs] Use needs a store");
    auto& slot = CurrentSlot();
    std::lock_guard lock(slot.mutex);
    slot.store = std::move(store);
    return *slot.store;
}

Prefs& Prefs::OpenProfile(const std::filesystem::path& folder) {
    CloseCurrent();  // one connection per file at a time: the old one is gone before the new opens
    return Use(std::make_unique<Prefs>(folder / FileName));
}

Prefs& Prefs::UseInMemory() { return Use(std::make_unique<Prefs>(std::filesystem::path(InMemory))); }

void Prefs::CloseCurrent() {
    auto& slot = CurrentSlot();
    std::unique_ptr<Prefs> closing;
    std::lock_guard lock(slot.mutex);
    closing = std::move(slot.store);
}

}  // namespace engine
