#pragma once
// Key-value preference store kept in SQLite (a file in the profile folder, or in memory for tests).
// Every Set/Delete is one committed, fsynced transaction before it returns, so an acknowledged
// write survives a crash or a power loss. Failures to read or write throw PrefsError: a lost
// write is never reported as done.
// Each key keeps the type of its last write; a getter of another type answers its default.
// Opening for the game (ReadWrite) sets a damaged file aside and starts afresh; it never writes
// into a database that is not a store of ours, into a read-only file or an unwritable folder, and
// throws PrefsError saying which. Opening for looking (ReadOnly) changes nothing on disk at all.
#include <filesystem>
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

    std::vector<std::string> Keys() const;                                            // sorted
    // Moves the entries `keys` into a new store at `target`, each with its type and value exactly
    // as they are, then deletes them here. Written there before deleted here, so a crash between
    // the two leaves them in both places, never in none. Keys that are absent are skipped.
    void MoveEntries(const std::vector<std::string>& keys, const std::filesystem::path& target);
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
    struct Statements;
    // What an open connection holds: the store, nothing yet, or something it must not write into.
    struct Verdict {
        enum class State { Store, Empty, Damaged, Foreign, Failed } state = State::Failed;
        std::string reason;
    };

    int Open(const std::string& name, int flags);
    std::string Reason(int code) const;
    Verdict Failure(int code) const;   // Damaged when the code says so, else Failed
    // The store cannot be opened: closes the connection; a read-only file or folder is NotWritable.
    PrefsError CannotOpen(int code);
    Verdict Examine();
    int OpenToLook();
    Verdict Look();
    void OpenForLooking();
    void OpenForWriting();
    void CheckFolder() const;
    void CheckWritable() const;
    void Prepare(bool writing);
    void CloseDatabase();
    void MoveAside(const std::string& reason);
    void Write(std::string_view key, ValueType type, auto bindValue);
    // The value under `key` through `read`, or `fallback` when absent or of another type.
    template <class V> V Read(std::string_view key, ValueType type, V fallback, auto read) const;
    [[noreturn]] void Fail(std::string_view action, std::string_view key, int code) const;

    std::filesystem::path file;
    std::optional<std::filesystem::path> movedAside;
    sqlite3* db = nullptr;
    std::unique_ptr<Statements> statements;
    mutable std::mutex mutex;
};

// The engine's slot for the current store.
struct PrefsSlot {
    std::mutex mutex;
    std::unique_ptr<Prefs> store;
};

}  // namespace engine
