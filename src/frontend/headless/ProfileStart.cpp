#include "frontend/headless/ProfileStart.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include <fmt/format.h>

#include "app/SavedEntries.h"
#include "engine/Prefs.h"
#include "engine/SetAside.h"

namespace frontend {
namespace {

std::string ShellWord(const std::string& text) {
    bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~' || c == '+' || c == ',';
    });
    if (plain) return text;
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

std::string RepairCommand(const std::filesystem::path& folder) {
    return "brumalo profile repair --profile " + ShellWord(folder.string());
}

std::string PlainMessage(std::string_view message) {
    if (message.starts_with("[")) {
        if (auto end = message.find("] "); end != std::string_view::npos) message.remove_prefix(end + 2);
    }
    return std::string(message);
}

std::optional<ExitCode> OpenSavedProgress(std::ostream& err) {
    using Tesk::SavedEntries;
    try {
        auto& store = engine::Prefs::Current();
        auto unreadable = SavedEntries::Unreadable(SavedEntries::ReadAll());
        if (unreadable.empty()) return std::nullopt;
        auto file = store.File();
        auto folder = file.parent_path();
        bool currenciesOnly = std::all_of(unreadable.begin(), unreadable.end(),
                                          [](const Tesk::SavedEntry& entry) { return SavedEntries::IsCurrency(entry.key); });
        if (!currenciesOnly) {
            // The inventory or a flag read as its default would look like lost progress: stop and ask.
            auto what = unreadable.size() == 1
                            ? fmt::format("the saved entry \"{}\" in {} cannot be read ({})", unreadable[0].key, file.string(),
                                          unreadable[0].value)
                            : fmt::format("{} saved entries in {} cannot be read ({})", unreadable.size(), file.string(),
                                          SavedEntries::Names(unreadable));
            err << fmt::format("brumalo: {}; `{}` sets {} aside and keeps the rest of the progress\n", what,
                               RepairCommand(folder), unreadable.size() == 1 ? "it" : "them");
            return ExitCode::Profile;
        }
        // A currency that starts again from 0 costs the player less than a game that will not start;
        // the unreadable entry is kept beside the store, not lost.
        auto target = engine::SetAsidePath(file, "unreadable");
        std::vector<std::string> keys;
        for (const auto& entry : unreadable) keys.push_back(entry.storeKey);
        store.MoveEntries(keys, target);
        err << fmt::format("brumalo: saved {} in {} could not be read ({}); {} again from 0, and the unreadable {} "
                           "kept in {}\n",
                           SavedEntries::Names(unreadable), file.string(), unreadable[0].value,
                           unreadable.size() == 1 ? "it starts" : "they start", unreadable.size() == 1 ? "entry is" : "entries are",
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
