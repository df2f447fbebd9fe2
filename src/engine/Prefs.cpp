/*
 * Stores typed key-value entries in one SQLite table and keeps one current store in the engine's
 * slot. Opening judges the file first: a damaged one is renamed aside, a foreign one is refused,
 * and then the statements are prepared. Setters and deletes put a change into `pending`, and
 * Commit writes what waits there in one transaction, at once or, between Begin and End, when the
 * outermost End comes. Reads ask `pending` first, then the cached rows or the file, so they see
 * changes not yet written. The store's mutex guards this state; Commit, PendingOf and Row rely on
 * their caller holding it.
 */
#include "engine/Prefs.h"

#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <limits>
#include <set>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/OneLine.h"
#include "engine/Platform.h"
#include "engine/ProfileLock.h"
#include "engine/SetAside.h"

namespace engine {
namespace {

// Owns one prepared statement and finalizes it when it goes. Copying is off because two owners
// would finalize the same pointer.
class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt); }

    // Meant to be called once per object, since a second call would overwrite the pointer without
    // finalizing the first statement. On an error SQLite sets the pointer to null, which both
    // finalize and reset accept.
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
        // A SELECT stopped at its first row keeps its read of the database open until it is reset.
        // The bindings go next, so a value bound by pointer is not referred to after its owner is
        // gone.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    sqlite3_stmt* operator*() const { return stmt; }

private:
    sqlite3_stmt* stmt;
};

// The key is parameter 1 in each statement that takes one. The size is passed because a
// string_view need not end in a zero byte, and SQLITE_TRANSIENT makes SQLite take its own copy.
void BindKey(sqlite3_stmt* stmt, std::string_view key) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// Answers that say the file itself is damaged or is no database.
bool IsDamage(int code) {
    // Extended codes carry the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779
    // & 0xFF is 11, which is SQLITE_CORRUPT.
    int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A "file:" URI naming `path`, every byte outside the unreserved set percent-encoded.
std::string UriOf(const std::filesystem::path& path, std::string_view query) {
    // Unescaped, a '?', '#' or '%' in a folder name would be read as URI syntax. For example "/a
    // b?.db" with the query "mode=ro" becomes "file:/a%20b%3F.db?mode=ro".
    std::string uri = "file:";
    for (unsigned char c : path.string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') uri += static_cast<char>(c);
        else uri += fmt::format("%{:02X}", c);
    }
    return uri + "?" + std::string(query);
}

// The first few of `rows`, each cut short, on one line: for messages about a file's insides.
std::string FirstRows(const std::vector<std::string>& rows, std::string_view separator = "; ") {
    std::string line;
    for (size_t i = 0; i < rows.size() && i < 3; ++i) {
        line += (i ? std::string(separator) : "") + OneLine(rows[i].substr(0, 80));
    }
    // Four rows a, b, c and d give "a; b; c; ...", while exactly three give no dots.
    if (rows.size() > 3) line += std::string(separator) + "...";
    return line;
}

// Appends to the whole file name, as SQLite does for its companion files: "x/p.db" with "-wal"
// gives "x/p.db-wal". Neither the extension is replaced nor a path component added.
std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    return std::filesystem::path(path.string() + std::string(suffix));
}

PrefsSlot& CurrentSlot() { return Engine::Instance().prefs(); }

}  // namespace

// The statements used for entries, prepared once per connection by Prepare and finalized by
// CloseDatabase before the connection closes.
struct Prefs::Statements {
    Statement select, upsert, remove, removeAll, keys;
};

// Either leaves a store with its statements prepared or throws. Only a store opened for writing
// keeps rows in memory; one opened for looking queries the file on each read.
Prefs::Prefs(std::filesystem::path path, Access access) : file(std::move(path)), keepsRows(access == Access::ReadWrite) {
    if (access == Access::ReadOnly) OpenForLooking();
    else OpenForWriting(true);
}

// Opens for writing without taking the ProfileLock. Copy uses it for its target, which may lie in
// the very folder this process has already locked.
Prefs::Prefs(std::filesystem::path path, Unlocked) : file(std::move(path)), keepsRows(true) { OpenForWriting(false); }

Prefs::~Prefs() {
    // A store closed inside a frame, or with changes a failed commit left: one last try. A failure
    // Failure() already told its owner about is not told again.
    const bool told = failure.has_value();
    // Commit is forced, so a countdown left by an earlier failure cannot skip this last try.
    // `told` is read beforehand because a failing Commit fills `failure` itself.
    if (db && (!pending.empty() || pendingClear) && !Commit(true) && !told)
        Log::Error(fmt::format("[Prefs] {} changes to {} could not be saved before it closed: {}", pending.size(),
                               file.string(), failure->reason));
    CloseDatabase();
}

// Drops all that hangs on the connection, cached rows included, and may be called when nothing is
// open. Reason and KindOf read the error from `db`, so they have to be called before this.
void Prefs::CloseDatabase() {
    rows.clear();
    statements.reset();
    // close_v2: a statement still alive in the caller (a failed check) must not keep the file open.
    if (db) sqlite3_close_v2(db);
    db = nullptr;
}

// Replaces whatever connection was open. SQLite's own locking is turned off with NOMUTEX, which
// makes the store's mutex the only guard between threads. After a failure `db` may still be set,
// so that Reason can read the message; the caller then has to close it.
int Prefs::Open(const std::string& name, int flags) {
    CloseDatabase();
    int code = sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code == SQLITE_OK) {
        // Without extended codes SQLITE_READONLY_DBMOVED would arrive as plain SQLITE_READONLY,
        // and Reason could not tell a moved file from a protected one.
        sqlite3_extended_result_codes(db, 1);
        // Waits up to 2000 milliseconds for another connection's lock before giving SQLITE_BUSY.
        sqlite3_busy_timeout(db, 2000);
    }
    return code;
}

// Words for the connection's latest error. It reads the system error and message from `db`, so
// another SQLite call in between, such as a ROLLBACK, could change the answer.
std::string Prefs::Reason(int code) const {
    const int primary = code & 0xFF;
    const int system = db ? sqlite3_system_errno(db) : 0;
    // SQLite tells a full disk met while growing its index file as an I/O error.
    if (primary == SQLITE_FULL || (primary == SQLITE_IOERR && (system == ENOSPC || system == EDQUOT))) return "the disk is full";
    if (code == SQLITE_READONLY_DBMOVED) return "its file was moved or deleted while it was in use";
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    if (primary == SQLITE_IOERR && system != 0) message += fmt::format(" ({})", std::strerror(system));
    return message;
}

// Sorts a code into the kinds callers act on. The test for a full disk is the same as in Reason;
// the two must stay alike or the text and the kind would disagree. A moved file,
// SQLITE_READONLY_DBMOVED, counts as NotWritable here because its low byte is SQLITE_READONLY.
PrefsError::Kind Prefs::KindOf(int code) const {
    const int primary = code & 0xFF;
    const int system = db ? sqlite3_system_errno(db) : 0;
    if (primary == SQLITE_FULL || (primary == SQLITE_IOERR && (system == ENOSPC || system == EDQUOT))) return PrefsError::Kind::Full;
    if (primary == SQLITE_READONLY) return PrefsError::Kind::NotWritable;
    if (IsDamage(code)) return PrefsError::Kind::Damaged;
    return PrefsError::Kind::Other;
}

Prefs::Verdict Prefs::VerdictOf(int code) const {
    return {IsDamage(code) ? Verdict::State::Damaged : Verdict::State::Failed, Reason(code)};
}

// Returns the error for the caller to throw. Reason and kind are taken first because closing the
// connection discards them.
PrefsError Prefs::CannotOpen(int code) {
    auto reason = Reason(code);
    auto kind = KindOf(code);
    if (kind == PrefsError::Kind::Damaged) kind = PrefsError::Kind::Other;   // damage is judged by Examine, not here
    CloseDatabase();
    return PrefsError(fmt::format("[Prefs] cannot open {}: {}", file.string(), reason), kind);
}

// Judges the open connection without changing the file, from the most basic question to the most
// special: is it intact, has it tables, is `prefs` among them, has that table the expected
// columns. Other tables beside `prefs` do no harm. The connection stays open, so the caller
// decides whether to go on with it.
Prefs::Verdict Prefs::Examine() {
    using State = Verdict::State;
    std::vector<std::string> rows;
    // Collects the first column of each result row. SQLITE_DONE is turned into SQLITE_OK so that
    // callers have one value to test, and the statement is finalized on each way out. `rows` is
    // the local list here, not the store's cache.
    auto query = [&](const char* sql) {
        rows.clear();
        Statement statement;
        int code = statement.Prepare(db, sql);
        if (code != SQLITE_OK) return code;
        while ((code = sqlite3_step(statement.Get())) == SQLITE_ROW) {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.Get(), 0));
            rows.emplace_back(text ? text : "");
        }
        return code == SQLITE_DONE ? SQLITE_OK : code;
    };

    if (int code = query("PRAGMA quick_check"); code != SQLITE_OK) return VerdictOf(code);
    // An intact database answers with the single row "ok"; otherwise the rows describe the
    // problems found.
    if (rows.size() != 1 || rows[0] != "ok") return {State::Damaged, "quick_check: " + FirstRows(rows)};
    if (int code = query("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name"); code != SQLITE_OK)
        return VerdictOf(code);
    // A database without tables, which is also how SQLite sees a file of zero bytes. A writing
    // open fills it, a looking one reports that there is no store.
    if (rows.empty()) return {State::Empty, ""};
    if (std::find(rows.begin(), rows.end(), "prefs") == rows.end())
        return {State::Foreign, fmt::format("it holds the tables {} and no table 'prefs'", FirstRows(rows, ", "))};
    if (int code = query("SELECT name FROM pragma_table_info('prefs') ORDER BY cid"); code != SQLITE_OK) return VerdictOf(code);
    // Names and order must match; the declared column types are not compared.
    if (rows != std::vector<std::string>{"key", "type", "value"}) return {State::Foreign, "its table 'prefs' has other columns"};
    return {State::Store, ""};
}

int Prefs::OpenToLook() {
    // Without a log beside it the file is all there is: read it as an unchanging file, so that not
    // even a lock or an index file appears. A log holds commits of the store: read through it.
    // An empty log (left by a start that found no room for it) holds no commits either.
    std::error_code ec;
    // A missing log sets `ec`, so it counts as not logged, the same as a log of size 0.
    auto size = std::filesystem::file_size(WithSuffix(file, "-wal"), ec);
    bool logged = !ec && size > 0;
    return Open(UriOf(file, logged ? "mode=ro" : "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

// Leaves its read-only connection open: OpenForLooking goes on using it, OpenStore closes it.
Prefs::Verdict Prefs::Look() {
    int code = OpenToLook();
    if (code != SQLITE_OK) return VerdictOf(code);
    return Examine();
}

void Prefs::OpenForLooking() {
    using State = Verdict::State;
    using Kind = PrefsError::Kind;
    std::error_code ec;
    // Opening for looking must not create anything, so a missing path, a folder and the in-memory
    // name are turned away before SQLite sees them.
    if (file.native() == InMemory || !std::filesystem::is_regular_file(file, ec))
        throw PrefsError(fmt::format("[Prefs] there is no store at {}", file.string()), Kind::NoStore);
    Verdict verdict = Look();
    if (verdict.state == State::Store) {
        Prepare(false);
        return;
    }
    // The verdict carries its reason as text, so the connection can go before the message is
    // built. It has to go here, because a constructor that throws does not run the destructor.
    CloseDatabase();
    switch (verdict.state) {
        case State::Empty: throw PrefsError(fmt::format("[Prefs] {} holds no saved entries", file.string()), Kind::NoStore);
        case State::Damaged:
            throw PrefsError(fmt::format("[Prefs] {} is damaged ({})", file.string(), verdict.reason), Kind::Damaged);
        case State::Foreign:
            throw PrefsError(fmt::format("[Prefs] {} is not a Brumalo store: {}", file.string(), verdict.reason), Kind::Foreign);
        default: throw PrefsError(fmt::format("[Prefs] cannot read {}: {}", file.string(), verdict.reason));
    }
}

namespace {
constexpr int Writing = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
}

// Gets a store ready for writing in a fixed order: folder, lock, judging and opening, then noting
// the file's identity. An in-memory store needs none of that and leaves `inode` unset, which
// StillInPlace relies on.
void Prefs::OpenForWriting(bool locked) {
    if (file.native() == InMemory) {
        if (int code = Open(file.string(), Writing); code != SQLITE_OK) throw CannotOpen(code);
        Prepare(true);
        return;
    }
    CheckFolder();
    // Before anything is looked at or moved: another process may be writing the store right now.
    if (locked) lock = std::make_unique<ProfileLock>(file.has_parent_path() ? file.parent_path() : std::filesystem::path("."));
    std::error_code ec;
    // symlink_status does not follow links, so a link that points nowhere counts as something
    // already there and is not removed after a failure.
    madeFile = std::filesystem::symlink_status(file, ec).type() == std::filesystem::file_type::not_found;
    try {
        OpenStore();
        // Noted only after OpenStore, which may have moved the old file aside and created a new
        // one; Commit compares against the file actually in use.
        struct stat opened{};
        if (::stat(file.c_str(), &opened) == 0) {
            device = opened.st_dev;
            inode = opened.st_ino;
        }
    } catch (...) {
        // The connection closes before its files are removed, and the lock is given up last, so
        // that another process does not get the folder while leftovers are still being cleared.
        CloseDatabase();
        // A store this open began and could not finish would stay behind as an empty file with an
        // empty log, which looks like a store to the next reader.
        if (madeFile) RemoveMadeFiles();
        lock.reset();
        throw;
    }
}

// Errors are ignored: some of these files may not exist, and the failure that led here is the one
// to report.
void Prefs::RemoveMadeFiles() const {
    std::error_code ec;
    for (const char* companion : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(WithSuffix(file, companion), ec);
}

// Judges what stands at the path, then opens it for writing and prepares it. A throw may leave a
// connection open; OpenForWriting's catch closes it and clears up.
void Prefs::OpenStore() {
    using State = Verdict::State;
    using Kind = PrefsError::Kind;
    auto foreign = [&](const std::string& reason) {
        return PrefsError(fmt::format("[Prefs] {} is not a Brumalo store ({}); it is left as it is: move it away or "
                                      "choose another --profile folder", file.string(), reason),
                          Kind::Foreign);
    };
    std::error_code ec;
    auto type = std::filesystem::symlink_status(file, ec).type();
    // Becomes true only when the look without writing found a store or an empty database. A new
    // file, one just set aside and one the look failed on are examined again through the writing
    // connection.
    bool checked = false;
    if (type == std::filesystem::file_type::directory) {
        MoveAside("a folder stands where the store belongs");
    } else if (type != std::filesystem::file_type::not_found) {
        // Looked at without writing first: a writing connection would already checkpoint or drop
        // the log of a broken file, which is to be set aside as it was, and would write into a
        // file that turns out not to be ours. Trouble other than damage is left for the writing
        // connection to judge.
        Verdict verdict = Look();
        // Closed before the file is renamed or opened for writing, whichever the verdict asks for.
        CloseDatabase();
        if (verdict.state == State::Damaged) MoveAside(verdict.reason);
        else if (verdict.state == State::Foreign) throw foreign(verdict.reason);
        else CheckWritable();
        // Empty is good enough, since Prepare creates the missing table.
        checked = verdict.state == State::Store || verdict.state == State::Empty;
    }

    if (int code = Open(file.string(), Writing); code != SQLITE_OK) throw CannotOpen(code);
    if (!checked) {
        auto verdict = Examine();
        if (verdict.state == State::Damaged) {
            // MoveAside must not rename a file this connection still has open. The fresh file
            // opened afterwards needs no second examination.
            CloseDatabase();
            MoveAside(verdict.reason);
            if (int code = Open(file.string(), Writing); code != SQLITE_OK) throw CannotOpen(code);
        } else if (verdict.state == State::Foreign) {
            CloseDatabase();
            throw foreign(verdict.reason);
        } else if (verdict.state == State::Failed) {
            CloseDatabase();
            throw PrefsError(fmt::format("[Prefs] cannot open {}: {}", file.string(), verdict.reason));
        }
    }
    Prepare(true);
}

// Turns folder trouble into a clear NotWritable error before SQLite would report it as a vague
// failure to open. A path without a folder part means the working directory and is not checked.
void Prefs::CheckFolder() const {
    using Kind = PrefsError::Kind;
    auto folder = file.parent_path();
    if (folder.empty()) return;
    std::error_code ec;
    if (std::filesystem::exists(folder, ec) && !std::filesystem::is_directory(folder, ec))
        throw PrefsError(fmt::format("[Prefs] the profile folder {} is a file, not a folder", folder.string()), Kind::NotWritable);
    // create_directories may return false without an error when the folder is already there, for
    // instance if another process made it in between; only `ec` marks a real failure.
    if (!std::filesystem::exists(folder, ec) && !std::filesystem::create_directories(folder, ec) && ec)
        throw PrefsError(fmt::format("[Prefs] cannot make the profile folder {}: {}", folder.string(), ec.message()),
                         Kind::NotWritable);
    // The store writes its log beside itself, so the folder must take new files.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        throw PrefsError(fmt::format("[Prefs] the profile folder {} cannot be written ({})", folder.string(),
                                     std::strerror(errno)),
                         Kind::NotWritable);
}

// SQLite opens a write-protected file read-only even when asked for read and write, so without
// this test the trouble would show only at a later write.
void Prefs::CheckWritable() const {
    if (::access(file.c_str(), R_OK | W_OK) == 0) return;
    throw PrefsError(fmt::format("[Prefs] {} cannot be written ({}); it is not damaged and is left as it is",
                                 file.string(), std::strerror(errno)),
                     PrefsError::Kind::NotWritable);
}

// Needs an open connection. For writing it sets up the log and the table, and an existing table is
// left as it is. The `value` column has no declared type, so SQLite stores what is bound without
// converting it: the text "12" stays text. A failure closes the connection through CannotOpen.
void Prefs::Prepare(bool writing) {
    int code;
    if (writing) {
        // FULL syncs the log at every commit: WAL's default (NORMAL) may lose the last commits on power loss.
        const char* setup =
            "PRAGMA journal_mode=WAL;"
            "PRAGMA synchronous=FULL;"
            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;";
        if ((code = sqlite3_exec(db, setup, nullptr, nullptr, nullptr)) != SQLITE_OK) throw CannotOpen(code);
    }
    statements = std::make_unique<Statements>();
    if ((code = statements->select.Prepare(db, "SELECT type, value FROM prefs WHERE key = ?1")) != SQLITE_OK ||
        (code = statements->upsert.Prepare(db,
             "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
             "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value")) != SQLITE_OK ||
        (code = statements->remove.Prepare(db, "DELETE FROM prefs WHERE key = ?1")) != SQLITE_OK ||
        (code = statements->removeAll.Prepare(db, "DELETE FROM prefs")) != SQLITE_OK ||
        (code = statements->keys.Prepare(db, "SELECT key FROM prefs ORDER BY key")) != SQLITE_OK)
        throw CannotOpen(code);
}

// Renames the store and its companions to a free name, which leaves the path clear for a new file.
// No connection may be open on it. The main file goes first, so if that rename fails nothing has
// moved.
void Prefs::MoveAside(const std::string& reason) {
    auto target = SetAsidePath(file, "broken");
    std::error_code ec;
    std::filesystem::rename(file, target, ec);
    if (ec)
        throw PrefsError(fmt::format("[Prefs] {} is unusable ({}) and cannot be moved to {}: {}", file.string(), reason,
                                     target.string(), ec.message()),
                         PrefsError::Kind::Damaged);
    // The log and its index belong to the old file; a fresh database must not replay them.
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        // The companion keeps its suffix behind the new name, because SQLite finds a log by the
        // name of its database.
        auto from = WithSuffix(file, companion);
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, WithSuffix(target, companion), ec);
        if (ec)
            throw PrefsError(fmt::format("[Prefs] cannot move {} aside to {}: {}", from.string(),
                                         WithSuffix(target, companion).string(), ec.message()),
                             PrefsError::Kind::Damaged);
    }
    movedAside = target;
    Log::Error(fmt::format("[Prefs] {} is unusable ({}); moved it to {} and started a fresh store", file.string(), reason,
                           target.string()));
}

// Does not return. Call it straight after the failed step, while the connection still holds that
// error.
void Prefs::Fail(std::string_view action, std::string_view key, int code) const {
    throw PrefsError::OnEntry(std::string(action), std::string(key), file.string(), Reason(code), KindOf(code));
}

// Gives one of three answers: nullopt means nothing waits and the file decides, a null pointer
// means the key is to be deleted, any other pointer is the value waiting. The key is looked up
// before the clear: after DeleteAll and SetInt("a", 1), "a" gives its value and "b" gives null.
// The pointer holds only while the mutex is held and `pending` is unchanged.
std::optional<const Prefs::Value*> Prefs::PendingOf(std::string_view key) const {
    if (auto found = pending.find(key); found != pending.end()) return found->second ? &*found->second : nullptr;
    if (pendingClear) return nullptr;
    return std::nullopt;
}

// Asks the file when no change is waiting, without reading or filling the row cache.
bool Prefs::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex);
    if (auto change = PendingOf(key)) return *change != nullptr;
    Bound select(statements->select);
    BindKey(*select, key);
    int code = sqlite3_step(*select);
    if (code == SQLITE_ROW) return true;
    if (code != SQLITE_DONE) Fail("read", key, code);
    return false;
}

// The common path of the typed getters. An entry of another type counts as missing, so GetInt on a
// key saved as a string gives the default. `read` takes the value from a result row and serves
// only stores that keep no rows; `readPending` serves both waiting changes and cached rows.
template <class V>
V Prefs::Read(std::string_view key, ValueType type, V fallback, auto read, auto readPending) const {
    std::lock_guard lock(mutex);
    if (auto change = PendingOf(key)) {
        const Value* value = *change;
        return value && value->type == type ? readPending(*value) : fallback;
    }
    if (!keepsRows) {
        Bound select(statements->select);
        BindKey(*select, key);
        int code = sqlite3_step(*select);
        if (code == SQLITE_DONE) return fallback;
        if (code != SQLITE_ROW) Fail("read", key, code);
        if (sqlite3_column_int(*select, 0) != static_cast<int>(type)) return fallback;
        return read(*select);
    }
    const Change& row = Row(key);
    return row && row->type == type ? readPending(*row) : fallback;
}

// Loads an entry once and keeps it, also when the file has no such key: the empty Change then
// answers later reads without a query. The reference points into `rows`, so use it before the
// mutex is released.
const Prefs::Change& Prefs::Row(std::string_view key) const {
    if (auto kept = rows.find(key); kept != rows.end()) return kept->second;
    Bound select(statements->select);
    BindKey(*select, key);
    int code = sqlite3_step(*select);
    if (code != SQLITE_DONE && code != SQLITE_ROW) Fail("read", key, code);
    Change row;
    if (code == SQLITE_ROW) {
        // A type number that matches no case stays in the row with empty values; Read compares the
        // type and gives the fallback.
        Value value{static_cast<ValueType>(sqlite3_column_int(*select, 0)), 0, 0, {}};
        switch (value.type) {
            case ValueType::Int: value.number = sqlite3_column_int(*select, 1); break;
            case ValueType::Float:
                // SQLite keeps a NaN as NULL, so NULL under a float is the NaN that was written.
                value.decimal = sqlite3_column_type(*select, 1) == SQLITE_NULL
                                    ? std::numeric_limits<float>::quiet_NaN()
                                    : static_cast<float>(sqlite3_column_double(*select, 1));   // written from a float: exact
                break;
            case ValueType::String: {
                auto* text = reinterpret_cast<const char*>(sqlite3_column_text(*select, 1));
                // Asked after sqlite3_column_text, which may convert the value and so change its
                // size. Using the byte count keeps text with zero bytes inside whole.
                const int size = sqlite3_column_bytes(*select, 1);
                if (text) value.text.assign(text, static_cast<std::size_t>(size));
                break;
            }
        }
        row = std::move(value);
    }
    return rows.emplace(std::string(key), std::move(row)).first->second;
}

// Tells the type of an entry, waiting changes first. A missing key and a stored number that is no
// known type both give None.
Prefs::Kind Prefs::KindOf(std::string_view key) const {
    auto kindOf = [](int type) {
        switch (static_cast<ValueType>(type)) {
        case ValueType::Int: return Kind::Int;
        case ValueType::Float: return Kind::Float;
        case ValueType::String: return Kind::String;
        }
        return Kind::None;
    };
    std::lock_guard lock(mutex);
    if (auto change = PendingOf(key)) return *change ? kindOf(static_cast<int>((*change)->type)) : Kind::None;
    Bound select(statements->select);
    BindKey(*select, key);
    int code = sqlite3_step(*select);
    if (code == SQLITE_DONE) return Kind::None;
    if (code != SQLITE_ROW) Fail("read", key, code);
    return kindOf(sqlite3_column_int(*select, 0));
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
    return Read(
        key, ValueType::String, std::string(defaultValue),
        [](sqlite3_stmt* row) {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
            int size = sqlite3_column_bytes(row, 1);
            return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
        },
        [](const Value& value) { return value.text; });
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
    return Read(
        key, ValueType::Int, defaultValue, [](sqlite3_stmt* row) { return sqlite3_column_int(row, 1); },
        [](const Value& value) { return value.number; });
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
    return Read(
        key, ValueType::Float, defaultValue,
        [](sqlite3_stmt* row) {
            // SQLite keeps a NaN as NULL, so NULL under a float is the NaN that was written.
            if (sqlite3_column_type(row, 1) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
            return static_cast<float>(sqlite3_column_double(row, 1));  // written from a float: exact
        },
        [](const Value& value) { return value.decimal; });
}

// Records one change, replacing an earlier one waiting for the same key. Outside Begin and End it
// is written at once and a failure is thrown; inside, it only waits, and a failed write later is
// kept in `failure` instead of reaching this caller.
void Prefs::Stage(std::string_view key, Change change) {
    std::lock_guard lock(mutex);
    // Has to be read before the insertion, since afterwards `pending` is never empty.
    const bool nothingWaiting = pending.empty() && !pendingClear;
    const bool deleting = !change;
    pending.insert_or_assign(std::string(key), std::move(change));
    if (depth > 0 || Commit(true)) return;
    // Built before `failure` is reset below, because it takes its reason and kind from there.
    auto error = PrefsError::OnEntry(deleting ? "delete" : "write", std::string(key), file.string(), failure->reason,
                                     failure->kind);
    // The caller hears of the failure; unless earlier changes wait for a retry, nothing is kept.
    if (nothingWaiting) {
        pending.clear();
        failure.reset();
    }
    throw error;
}

void Prefs::SetString(std::string_view key, std::string_view value) { Stage(key, Value{ValueType::String, 0, 0, std::string(value)}); }
void Prefs::SetInt(std::string_view key, int value) { Stage(key, Value{ValueType::Int, value, 0, {}}); }
void Prefs::SetFloat(std::string_view key, float value) { Stage(key, Value{ValueType::Float, 0, value, {}}); }
// An empty Change is a deletion, and it takes the same way through Stage as a write.
void Prefs::DeleteKey(std::string_view key) { Stage(key, std::nullopt); }

// Changes waiting so far are dropped because the clear would wipe them anyway; those staged later
// are applied on top of it. If the write fails while older changes were waiting, the clear itself
// stays for the next try.
void Prefs::DeleteAll() {
    std::lock_guard lock(mutex);
    const bool nothingWaiting = pending.empty() && !pendingClear;
    pending.clear();
    pendingClear = true;
    if (depth > 0 || Commit(true)) return;
    auto error = PrefsError::OnEntry("delete", "*", file.string(), failure->reason, failure->kind);
    if (nothingWaiting) {
        pendingClear = false;
        failure.reset();
    }
    throw error;
}

// Writes one change inside Commit's transaction. Success is SQLITE_DONE, not SQLITE_OK, and the
// caller translates it.
int Prefs::Apply(const std::string& key, const Change& change) {
    if (!change) {
        Bound remove(statements->remove);
        BindKey(*remove, key);
        return sqlite3_step(*remove);
    }
    Bound upsert(statements->upsert);
    BindKey(*upsert, key);
    sqlite3_bind_int(*upsert, 2, static_cast<int>(change->type));
    switch (change->type) {
        case ValueType::Int: sqlite3_bind_int(*upsert, 3, change->number); break;
        // A double holds each float value exactly, so GetFloat's cast back loses nothing.
        case ValueType::Float: sqlite3_bind_double(*upsert, 3, static_cast<double>(change->decimal)); break;
        case ValueType::String:
            // A non-null pointer even for "", so the value is an empty text and not NULL.
            sqlite3_bind_text(*upsert, 3, change->text.empty() ? "" : change->text.data(), static_cast<int>(change->text.size()),
                              SQLITE_STATIC);
            break;
    }
    return sqlite3_step(*upsert);
}

// Compares device and inode, not just the name: another file put at the same path has a different
// inode and is not taken for ours.
bool Prefs::StillInPlace() const {
    if (inode == 0) return true;   // in memory
    struct stat now{};
    return ::stat(file.c_str(), &now) == 0 && now.st_dev == device && now.st_ino == inode;
}

// Writes the waiting changes all together or not at all, and returns false with `failure` filled
// when it could not. With nothing waiting it succeeds without touching the file. The caller holds
// the mutex.
bool Prefs::Commit(bool force) {
    if (pending.empty() && !pendingClear) return true;
    // Spaces out retries so that a lasting failure does not cost a write attempt each frame. If
    // RetryEvery were 3, a failure would set the count to 2: two unforced calls with changes
    // waiting return here, and the third tries again. A forced call does not wait.
    if (failure && !force && untilRetry-- > 0) return false;
    auto keep = [&](Unsaved unsaved) {
        for (const auto& [key, change] : pending) unsaved.keys.push_back(key);
        failure = std::move(unsaved);
        untilRetry = RetryEvery - 1;
        return false;
    };
    // SQLite would go on writing into a deleted file, and everything would be lost at the end.
    if (!StillInPlace()) return keep({"the profile folder was moved or deleted", {}, PrefsError::Kind::Other});
    // IMMEDIATE takes the write lock at the start, so a rival writer shows up here and not halfway
    // through the changes.
    int code = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // The clear runs before the entries, so values set after DeleteAll survive it.
    if (code == SQLITE_OK && pendingClear) {
        Bound removeAll(statements->removeAll);
        code = sqlite3_step(*removeAll);
        if (code == SQLITE_DONE) code = SQLITE_OK;
    }
    for (auto it = pending.begin(); code == SQLITE_OK && it != pending.end(); ++it)
        if ((code = Apply(it->first, it->second)) == SQLITE_DONE) code = SQLITE_OK;
    if (code == SQLITE_OK) code = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        // Reason and kind are read before the ROLLBACK below, which would replace the connection's
        // error.
        Unsaved unsaved{Reason(code), {}, KindOf(code)};
        // The file goes back to the last good commit; the changes wait here for the next try.
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return keep(std::move(unsaved));
    }
    ++commits;
    // Memory follows the file only now that the commit has succeeded. A deleted key goes into the
    // cache as an empty Change, so the next read knows it is absent without a query.
    if (pendingClear) rows.clear();
    if (keepsRows)
        for (auto& [key, change] : pending) rows.insert_or_assign(key, std::move(change));
    pending.clear();
    pendingClear = false;
    failure.reset();
    untilRetry = 0;
    return true;
}

// Holds for this connection only; the next open for writing starts again with FULL.
void Prefs::SetSync(Sync sync) {
    std::lock_guard lock(mutex);
    const char* pragma = sync == Sync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
    if (int code = sqlite3_exec(db, pragma, nullptr, nullptr, nullptr); code != SQLITE_OK) Fail("set the sync of", file.string(), code);
}

// Writes even between Begin and End and ignores the retry countdown. On false the changes still
// wait and `failure` says why.
bool Prefs::SaveNow() {
    std::lock_guard lock(mutex);
    return Commit(true);
}

void Prefs::Begin() {
    std::lock_guard lock(mutex);
    ++depth;
}

void Prefs::End() {
    std::lock_guard lock(mutex);
    // Only the outermost End commits: with two Begins the first End takes the depth from 2 to 1
    // and writes nothing. An End without a Begin is ignored. The result is dropped here, since a
    // failed commit keeps its changes and its reason for a later try.
    if (depth > 0 && --depth == 0) Commit(false);
}

// Groups the changes made during its life into one commit, unless SaveNow writes some earlier. It
// does not undo: leaving by an exception still ends in End, which commits what was staged.
Prefs::Transaction::Transaction(Prefs& store) : store(store) { store.Begin(); }
Prefs::Transaction::~Transaction() { store.End(); }

// Merges the keys in the file with the waiting changes, and the set gives them sorted and without
// repeats. After a waiting DeleteAll the file's keys no longer count and are not read.
std::vector<std::string> Prefs::Keys() const {
    std::lock_guard lock(mutex);
    std::set<std::string> result;
    if (!pendingClear) {
        Bound keys(statements->keys);
        int code;
        while ((code = sqlite3_step(*keys)) == SQLITE_ROW) {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(*keys, 0));
            result.emplace(text, static_cast<std::size_t>(sqlite3_column_bytes(*keys, 0)));
        }
        if (code != SQLITE_DONE) Fail("list", "*", code);
    }
    for (const auto& [key, change] : pending) {
        if (change) result.insert(key);
        else result.erase(key);
    }
    return {result.begin(), result.end()};
}

// Writes the named entries to a new store at `target`, which must not exist yet, and returns the
// keys it found; absent ones are skipped. This store's entries are left in place.
std::vector<std::string> Prefs::Copy(const std::vector<std::string>& keys, const std::filesystem::path& target) {
    std::error_code ec;
    if (std::filesystem::exists(target, ec)) throw PrefsError(fmt::format("[Prefs] {} is already there", target.string()));
    // The entries are read below straight from the file, so waiting changes must be written first.
    if (!SaveNow())
        throw PrefsError(fmt::format("[Prefs] cannot save {} before moving entries out of it: {}", file.string(), failure->reason),
                         failure->kind);
    Prefs aside(target, Unlocked{});
    std::vector<std::string> moved;
    {
        std::lock_guard lock(mutex);
        for (const auto& key : keys) {
            // Declared inside the loop, so both statements are reset before the next key.
            Bound select(statements->select);
            BindKey(*select, key);
            int code = sqlite3_step(*select);
            if (code == SQLITE_DONE) continue;
            if (code != SQLITE_ROW) Fail("read", key, code);
            Bound upsert(aside.statements->upsert);
            BindKey(*upsert, key);
            sqlite3_bind_int(*upsert, 2, sqlite3_column_int(*select, 0));
            sqlite3_bind_value(*upsert, 3, sqlite3_column_value(*select, 1));  // the stored bytes, untouched
            // Reported through `aside`, whose connection holds the error and whose path belongs in
            // the message.
            if ((code = sqlite3_step(*upsert)) != SQLITE_DONE) aside.Fail("write", key, code);
            moved.push_back(key);
        }
    }
    return moved;
}

void Prefs::CopyEntries(const std::vector<std::string>& keys, const std::filesystem::path& target) { Copy(keys, target); }

// Deletes only after Copy has returned, and only the keys it copied. If copying throws, this store
// still has all its entries.
void Prefs::MoveEntries(const std::vector<std::string>& keys, const std::filesystem::path& target) {
    for (const auto& key : Copy(keys, target)) DeleteKey(key);
}

// Opens the profile's store on first use, under the slot's mutex so that two threads cannot both
// open it. If opening throws, the slot stays empty and the next call tries again. The reference
// holds until Use or CloseCurrent replaces the store.
Prefs& Prefs::Current() {
    auto& slot = CurrentSlot();
    std::lock_guard lock(slot.mutex);
    if (!slot.store) {
        slot.store = std::make_unique<Prefs>(Platform::ProfileFolder() / FileName);
        ++slot.opened;
    }
    return *slot.store;
}

Prefs& Prefs::Use(std::unique_ptr<Prefs> store) {
    if (!store) throw PrefsError("[Prefs] Use needs a store");
    auto& slot = CurrentSlot();
    std::lock_guard lock(slot.mutex);
    // The former store is destroyed here, which makes its last try at saving while the slot is
    // still locked.
    slot.store = std::move(store);
    ++slot.opened;
    return *slot.store;
}

// If the new store cannot be opened, the slot stays empty and the next Current opens the store in
// Platform's profile folder.
Prefs& Prefs::OpenProfile(const std::filesystem::path& folder) {
    CloseCurrent();  // one connection per file at a time: the old one is gone before the new opens
    return Use(std::make_unique<Prefs>(folder / FileName));
}

Prefs& Prefs::UseInMemory() { return Use(std::make_unique<Prefs>(std::filesystem::path(InMemory))); }

void Prefs::CloseCurrent() {
    auto& slot = CurrentSlot();
    // Declared before the lock, so it is destroyed after the lock is released: the last commit and
    // the closing of the file do not hold up others who need the slot.
    std::unique_ptr<Prefs> closing;
    std::lock_guard lock(slot.mutex);
    closing = std::move(slot.store);
    ++slot.opened;
}

// Holds the current store's changes back for one frame. It does not open a store; one opened
// during the frame had no Begin and gets no End, so its changes are written at once. The slot's
// mutex is taken before the store's, an order other code must keep.
PrefsFrame::PrefsFrame(PrefsSlot& slot) : slot(slot) {
    std::lock_guard lock(slot.mutex);
    if (!slot.store) return;
    store = slot.store.get();
    opened = slot.opened;
    store->Begin();
}

PrefsFrame::~PrefsFrame() {
    std::lock_guard lock(slot.mutex);
    // A new store may be given the address of one closed during the frame, so the pointer alone
    // proves nothing. The `opened` count has moved on by then, and End is not called on a store
    // that had no Begin.
    if (store && slot.store.get() == store && slot.opened == opened) store->End();
}

}  // namespace engine
