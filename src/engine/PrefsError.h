#pragma once
// The preference store could not be opened, or could not read or write a value. `kind()` says what
// a caller can tell the player: the file is damaged (and was not moved), is a database of some
// other program, cannot be written, holds no store at all (opened for looking only), is held by
// another process, or could not take a change because the disk is full.
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class PrefsError : public std::runtime_error {
public:
    enum class Kind { Other, Damaged, Foreign, NotWritable, NoStore, InUse, Full };

    explicit PrefsError(const std::string& message, Kind kind = Kind::Other) : std::runtime_error(message), kindOf(kind) {}
    // A read or write of one entry that failed: "[Prefs] cannot <action> "<key>" in <file>: <reason>".
    static PrefsError OnEntry(std::string action, std::string key, std::string file, std::string reason, Kind kind) {
        PrefsError error(Compose(action, key, file, reason), kind);
        error.action = std::move(action);
        error.file = std::move(file);
        error.reason = std::move(reason);
        return error;
    }

    Kind kind() const { return kindOf; }
    // The same failure told with the entry's name as the caller knows it (the secure store's logical
    // key rather than its enciphered one); an error about no one entry comes back unchanged.
    PrefsError ForKey(std::string_view key) const {
        if (action.empty()) return *this;
        return OnEntry(action, std::string(key), file, reason, kindOf);
    }

private:
    static std::string Compose(std::string_view action, std::string_view key, std::string_view file, std::string_view reason) {
        return "[Prefs] cannot " + std::string(action) + " \"" + std::string(key) + "\" in " + std::string(file) + ": " +
               std::string(reason);
    }

    Kind kindOf;
    std::string action, file, reason;
};

}  // namespace engine
