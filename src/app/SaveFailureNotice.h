#pragma once
// The one place that says progress could not be saved: why, and which saved entries (logical
// keys) still wait. It reads the current store's failed commit (engine::Prefs::Failure), so it is
// true as long as the changes wait and clears itself once a retry saves them.
// Stand-in until the notices of the screens exist: the desktop front end draws Text() over the
// game; the headless runner and `brumalo sim` end with ExitCode::Unsaved and print Line(). A
// NoticeText can take Text() from here as it is.
#include <optional>
#include <string>
#include <vector>

namespace Tesk {

class SaveFailureNotice {
public:
    struct Failure {
        std::string reason;               // "the disk is full", ...
        std::vector<std::string> keys;    // logical keys ("CurrentCash", "Inventory"), sorted
        std::string file;                 // the store
    };

    // The current store's unsaved changes and why; nullopt while everything is saved (or no store is open).
    static std::optional<Failure> Current();
    // For the player: "Cannot save progress: the disk is full".
    static std::string Text(const Failure& failure);
    // For a log or a terminal: "cannot save progress: the disk is full (CurrentCash, Inventory in /p/prefs.sqlite3)".
    static std::string Line(const Failure& failure);
};

}  // namespace Tesk
