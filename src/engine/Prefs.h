#pragma once
// Key-value preference store kept in SQLite (a file in the profile folder, or in memory for tests).
//
// Writes are grouped into transactions: while a Transaction lives (the engine holds one around
// every frame, PrefsFrame below), Set/Delete change only the store's pending changes, which reads
// see at once, and the outermost Transaction commits them all in one fsynced SQLite transaction.
// So one logical change of progress (a payment step, a purchase, a level-up), which the game
// makes within one frame, is saved whole or not at all, and one frame costs one commit. A commit
// that fails (disk full, I/O error, the file gone) rolls the file back to the last good commit,
// keeps the changes pending, reads go on seeing them, Failure() says why, and the next commits
// retry them (every RetryEvery-th, so a dead disk is not hammered) until one succeeds.
// Outside any Transaction each Set/Delete is committed before it returns, and a failure throws
// PrefsError: a lost write is never reported as done.
//
// Each key keeps the type of its last write; a getter of another type answers its default.
// Opening for the game (ReadWrite) takes the profile's lock (ProfileLock) first, sets a damaged
// file aside and starts afresh; it never writes into a database that is not a store of ours, into
// a read-only file or an unwritable folder, and throws PrefsError saying which; a store it made
// and could not finish (a full disk) is removed again with its log. Opening for looking
// (ReadOnly) changes nothing on disk at all and takes no lock.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/PrefsError.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class ProfileLock;

class Prefs {
public:
    static constexpr std::string_view FileName = "prefs.sqlite3";
    static constexpr std::string_view InMemory = ":memory:";
    enum class Access { ReadWrite, ReadOnly };

    // ReadWrite opens or creates the store at `file` (":memory:" for a private in-memory one). A
    // file that fails `PRAGMA quick_check` or is no database is set aside beside itself (SetAside,
    // "broken"), logged with both paths, and a fresh store is started. Anything else that stops the
    // store from opening throws PrefsError and leaves the file as it is.
    // ReadOnly opens an existing store without creating, moving or writing anything, and throws
    // PrefsError (Damaged, Foreign, NoStore, Other) when it cannot be read as one.
    explicit Prefs(std::filesystem::path file, Access access = Access::ReadWrite);
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    bool HasKey(std::string_view key) const;                                          // any type
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void DeleteKey(std::string_view key);                                             // no-op when absent
    void DeleteAll();

    // Groups the writes made while it lives into one commit, made when the outermost one ends.
    class Transaction {
    public:
        explicit Transaction(Prefs& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        Prefs& store;
    };

    // Why the last commit failed and which entries (store keys) still wait to be saved; nullopt
    // once everything is saved.
    struct Unsaved {
        std::string reason;              // "the disk is full", "disk I/O error (Input/output error)", ...
        std::vector<std::string> keys;   // sorted
        PrefsError::Kind kind = PrefsError::Kind::Other;
    };
    const std::optional<Unsaved>& Failure() const { return failure; }
    static constexpr int RetryEvery = 30;   // a failed commit is tried again at every 30th commit after it
    // Tries the pending changes now, whatever the retry count; true when nothing is left unsaved.
    bool SaveNow();
    uint64_t Commits() const { return commits; }                                     // succeeded so far
    // Full (the default) syncs the log at every commit, so a power cut loses nothing acknowledged;
    // Normal syncs only at checkpoints, so one may lose the last commits, never tear one. Kept for
    // the benchmark that weighs the two (bench/StoreDurabilityBench.cpp).
    enum class Sync { Full, Normal };
    void SetSync(Sync sync);

    std::vector<std::string> Keys() const;                                            // sorted
    // The type of the key's last write, None when absent; with Keys(), a copy of the store
    // entry by entry (a replay's profile snapshot).
    enum class Kind { None, Int, Float, String };
    Kind KindOf(std::string_view key) const;
    // Moves the entries `keys` into a new store at `target`, each with its type and value exactly
    // as they are, then deletes them here. Written there before deleted here, so a crash between
    // the two leaves them in both places, never in none. Keys that are absent are skipped.
    void MoveEntries(const std::vector<std::string>& keys, const std::filesystem::path& target);
    // The same without deleting them here: a copy of what they were, before they are changed.
    void CopyEntries(const std::vector<std::string>& keys, const std::filesystem::path& target);
    const std::filesystem::path& File() const { return file; }
    // Where a broken file was moved when this store was opened, if that happened.
    const std::optional<std::filesystem::path>& MovedAside() const { return movedAside; }

    // The current engine's store, the one the game reads; opened from Platform::ProfileFolder()
    // on first use and closed with the engine. Do not keep the reference across
    // Use/OpenProfile/UseInMemory/CloseCurrent or past the engine.
    static Prefs& Current();
    static Prefs& Use(std::unique_ptr<Prefs> store);
    static Prefs& OpenProfile(const std::filesystem::path& folder);                   // folder/prefs.sqlite3
    static Prefs& UseInMemory();
    static void CloseCurrent();

private:
    enum class ValueType : int { Int = 0, Float = 1, String = 2 };
    struct Value {
        ValueType type;
        int number = 0;
        float decimal = 0;
        std::string text;
    };
    // A key's change waiting to be committed: its new value, or nullopt for a deletion.
    using Change = std::optional<Value>;
    struct Statements;
    struct Unlocked {};   // the store MoveEntries writes beside this one, under this one's lock
    Prefs(std::filesystem::path file, Unlocked);
    friend class PrefsFrame;
    // What an open connection holds: the store, nothing yet, or something it must not write into.
    struct Verdict {
        enum class State { Store, Empty, Damaged, Foreign, Failed } state = State::Failed;
        std::string reason;
    };

    int Open(const std::string& name, int flags);
    std::string Reason(int code) const;
    Verdict VerdictOf(int code) const;   // Damaged when the code says so, else Failed
    // The store cannot be opened: closes the connection; a read-only file or folder is NotWritable.
    PrefsError CannotOpen(int code);
    Verdict Examine();
    int OpenToLook();
    Verdict Look();
    void OpenForLooking();
    void OpenForWriting(bool locked);
    void OpenStore();
    void CheckFolder() const;
    void CheckWritable() const;
    void Prepare(bool writing);
    void CloseDatabase();
    void MoveAside(const std::string& reason);
    void Stage(std::string_view key, Prefs::Change change);
    // The pending changes in one SQLite transaction; false (Failure set) when they stay pending. A
    // commit after a failed one waits its turn unless forced.
    bool Commit(bool force);
    int Apply(const std::string& key, const Prefs::Change& change);   // one change in the open SQLite transaction
    void Begin();
    void End();
    // nullopt when `key` has no pending change; else its pending value, null for a deletion.
    std::optional<const Value*> PendingOf(std::string_view key) const;
    // The value under `key` through `read`, or `fallback` when absent or of another type.
    template <class V>
    V Read(std::string_view key, ValueType type, V fallback, auto read, auto readPending) const;
    [[noreturn]] void Fail(std::string_view action, std::string_view key, int code) const;
    PrefsError::Kind KindOf(int code) const;
    void RemoveMadeFiles() const;
    // Writes `keys` into a new store at `target`; answers those that were there to write.
    std::vector<std::string> Copy(const std::vector<std::string>& keys, const std::filesystem::path& target);

    std::filesystem::path file;
    std::optional<std::filesystem::path> movedAside;
    std::unique_ptr<ProfileLock> lock;
    bool madeFile = false;   // this open created the file, so a failed open removes it again
    // The file as it was opened; commits into a file moved or deleted since would be lost.
    unsigned long long device = 0, inode = 0;
    bool StillInPlace() const;
    sqlite3* db = nullptr;
    std::unique_ptr<Statements> statements;
    mutable std::recursive_mutex mutex;

    std::map<std::string, Prefs::Change, std::less<>> pending;
    // What the file holds under each key read or committed since it was opened (nullopt: nothing),
    // so that the game's many reads a frame ask SQLite once per change. Only while this connection
    // is the file's one writer (read-write: it holds the profile's lock).
    const Change& Row(std::string_view key) const;
    bool keepsRows = false;
    mutable std::map<std::string, Prefs::Change, std::less<>> rows;
    bool pendingClear = false;   // DeleteAll is pending: every key absent but those changed since
    int depth = 0;               // Transactions alive
    int untilRetry = 0;          // commits to skip before a failed one is tried again
    uint64_t commits = 0;
    std::optional<Unsaved> failure;
};

// The engine's slot for the current store. `opened` counts the stores put into it, so that a
// frame's transaction ends only on the store it began on.
struct PrefsSlot {
    std::mutex mutex;
    std::unique_ptr<Prefs> store;
    uint64_t opened = 0;
};

// The engine's frame: the current store's writes of one frame are one commit (see above). A store
// opened or replaced during the frame is left to commit its own writes.
class PrefsFrame {
public:
    explicit PrefsFrame(PrefsSlot& slot);
    ~PrefsFrame();
    PrefsFrame(const PrefsFrame&) = delete;
    PrefsFrame& operator=(const PrefsFrame&) = delete;

private:
    PrefsSlot& slot;
    Prefs* store = nullptr;
    uint64_t opened = 0;
};

}  // namespace engine
