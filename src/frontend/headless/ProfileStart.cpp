/*
 * Checks the saved progress at start-up and decides between going on and stopping.
 * OpenSavedProgress reads every entry of the current store: with none unusable it returns nullopt,
 * with only currencies unusable it moves them aside and also returns nullopt, and otherwise it
 * changes nothing and returns Profile with a repair command in the message. Store errors thrown on
 * the way become an exit code through ExitCodeOf.
 */
#include "frontend/headless/ProfileStart.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include <fmt/format.h>

#include "app/SavedEntries.h"
#include "app/UserData.h"
#include "engine/Prefs.h"
#include "engine/SetAside.h"

namespace frontend {
namespace {

// Text made only of the listed characters passes unchanged; the rest, the empty string included,
// is put in single quotes.
std::string ShellWord(const std::string& text) {
    bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~' || c == '+' || c == ',';
    });
    if (plain) return text;
    std::string quoted = "'";
    // A single quote cannot stand inside single quotes, so each one closes the quoting, adds an
    // escaped quote and reopens it: it's becomes 'it'\''s'.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

std::string RepairCommand(const std::filesystem::path& folder) {
    return "brumalo profile repair --profile " + ShellWord(folder.string());
}

std::string PlainMessage(std::string_view message) {
    // "[Prefs] cannot open" becomes "cannot open"; a message that starts with a bracket but has no
    // "] " is returned whole.
    if (message.starts_with("[")) {
        if (auto end = message.find("] "); end != std::string_view::npos) message.remove_prefix(end + 2);
    }
    return std::string(message);
}

std::optional<ExitCode> OpenSavedProgress(std::ostream& err) {
    using Tesk::SavedEntries;
    try {
        // Inside the try because getting the current store can itself throw a PrefsError.
        auto& store = engine::Prefs::Current();
        auto unusable = SavedEntries::Unreadable(SavedEntries::ReadAll());
        if (unusable.empty()) return std::nullopt;
        auto file = store.File();
        auto folder = file.parent_path();
        const auto& first = unusable[0];
        const bool one = unusable.size() == 1;
        const bool allWrong = std::all_of(unusable.begin(), unusable.end(), [](const auto& e) { return e.Readable(); });
        const bool currenciesOnly = std::all_of(unusable.begin(), unusable.end(),
                                                [](const Tesk::SavedEntry& entry) { return Tesk::UserData::IsCurrencyKey(entry.key); });
        // One unusable entry that is not a currency is enough to stop, and then the bad currencies
        // are left in place too.
        if (!currenciesOnly) {
            // The inventory or a flag read as its default, or a value out of range, would look like
            // lost progress or play wrongly: stop and ask.
            const bool fixable = std::any_of(unusable.begin(), unusable.end(), [](const auto& e) { return bool(e.bringIntoRange); });
            auto what = one ? fmt::format("the saved entry \"{}\" in {} {} ({})", first.key, file.string(),
                                          first.Readable() ? "is wrong" : "cannot be read", first.Problem())
                            : fmt::format("{} saved entries in {} cannot be used ({})", unusable.size(), file.string(),
                                          SavedEntries::Names(unusable));
            err << fmt::format("brumalo: {}; `{}` sets {} aside{} and keeps the rest of the progress\n", what, RepairCommand(folder),
                               one ? "it" : "them", fixable ? fmt::format(" or brings {} back into range", one ? "it" : "them") : "");
            return ExitCode::Profile;
        }
        // A currency that starts again from 0 costs the player less than a game that will not start;
        // the entry is kept beside the store, not lost.
        auto target = engine::SetAsidePath(file, "unreadable");
        // MoveEntries takes the store's own keys, whereas the messages use the logical ones.
        std::vector<std::string> keys;
        for (const auto& entry : unusable) keys.push_back(entry.storeKey);
        store.MoveEntries(keys, target);
        err << fmt::format("brumalo: saved {} in {} {} ({}); {} again from 0, and the {} {} kept in {}\n",
                           SavedEntries::Names(unusable), file.string(),
                           allWrong ? (one ? "is wrong" : "are wrong") : "could not be read", first.Problem(),
                           one ? "it starts" : "they start", allWrong ? "wrong" : "unreadable", one ? "entry is" : "entries are",
                           target.string());
        return std::nullopt;
    } catch (const engine::PrefsError& error) {
        err << "brumalo: " << PlainMessage(error.what()) << "\n";
        return ExitCodeOf(error);
    }
}

ExitCode ExitCodeOf(const engine::PrefsError& error) {
    return error.kind() == engine::PrefsError::Kind::InUse ? ExitCode::InUse : ExitCode::Profile;
}

}  // namespace frontend
