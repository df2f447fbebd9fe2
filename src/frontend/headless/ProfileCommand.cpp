/*
 * Runs the three profile commands from callbacks that fire inside the command-line parse, each
 * wrapped in Guarded so that its result or its exception becomes the exit code. Each command first
 * resolves the folder, which also applies --profile and --data to the engine. Show and Repair then
 * go through OpenForLooking, which leaves a read-only store as the current one until CloseCurrent;
 * Repair closes it before asking and reopens the profile for writing. Reset opens no store: it
 * locks the folder and renames it whole. Both changing commands refuse while a game holds the
 * profile.
 */
#include "frontend/headless/ProfileCommand.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/SavedEntries.h"
#include "app/UserData.h"
#include "engine/JsonText.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/ProfileLock.h"
#include "engine/Resources.h"
#include "engine/SetAside.h"
#include "frontend/ExitCode.h"
#include "frontend/headless/ProfileStart.h"

namespace frontend {

// The folder the root's --profile names, else the platform default; the catalogue the values are
// judged by is the root's --data one.
std::filesystem::path ProfileFolder(CLI::App& root) {
    // An option the root does not define gives null, and one not given on the command line has a
    // count of 0; in both cases the engine keeps its own setting.
    if (auto* option = root.get_option_no_throw("--profile"); option && option->count() > 0)
        engine::Platform::SetProfileFolder(option->as<std::string>());
    if (auto* option = root.get_option_no_throw("--data"); option && option->count() > 0)
        engine::Resources::SetDataFolder(option->as<std::string>());
    // Asked only after the option is applied, so the engine and the caller agree on one folder.
    return engine::Platform::ProfileFolder();
}

namespace {

namespace fs = std::filesystem;
using Tesk::SavedEntries;
using Tesk::SavedEntry;

std::string Pretty(const std::string& text) {
    try {
        return engine::JsonText::Parse(text).dump(2);
    } catch (const engine::JsonTextError&) {
        return text;  // shown as stored, so a broken inventory can still be looked at
    }
}

// The answer to `question` in lower case without spaces; none (no input) is the safe answer, "".
std::string Answer(const std::string& question, const char* choices) {
    std::cout << question << " [" << choices << "] " << std::flush;
    std::string answer;
    // At end of input getline fails and the answer stays empty, which matches none of the choices,
    // so an unattended run without a flag changes nothing.
    if (!std::getline(std::cin, answer)) answer.clear();
    std::cout << "\n";
    // " Y es" becomes "yes" after these two steps. The lambdas take unsigned char because isspace
    // and tolower are undefined for negative char values.
    answer.erase(std::remove_if(answer.begin(), answer.end(), [](unsigned char c) { return std::isspace(c); }), answer.end());
    std::transform(answer.begin(), answer.end(), answer.begin(), [](unsigned char c) { return std::tolower(c); });
    return answer;
}

// Only "y" and "yes" agree; an empty line, a typo or the end of input counts as no.
bool Confirmed(const std::string& question) {
    auto answer = Answer(question, "y/N");
    return answer == "y" || answer == "yes";
}

const char* ItThem(size_t n) { return n == 1 ? "it" : "them"; }

// The store of `folder` opened for looking as the current store, or the exit code after saying why
// there is none to look at. Nothing on disk changes either way.
std::optional<ExitCode> OpenForLooking(const fs::path& folder, const char* nothing) {
    // With an error_code the folder checks return false instead of throwing, so a path that cannot
    // be examined goes on to the opening below, which reports its own error.
    std::error_code ec;
    auto file = folder / engine::Prefs::FileName;
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) {
        std::cout << fmt::format("The profile folder {} is a file, not a folder; the game will not start with it.\n",
                                 folder.string());
        return ExitCode::Profile;
    }
    if (fs::is_directory(file, ec)) {
        std::cout << fmt::format("{} is a folder, not a store. At the next start the game moves it aside (renamed "
                                 "{}.broken-<time>, nothing deleted) and begins a new profile.\n",
                                 file.string(), file.filename().string());
        return ExitCode::Profile;
    }
    try {
        // On success this store stays current for SavedEntries::ReadAll, and the caller has to
        // close it with CloseCurrent.
        engine::Prefs::Use(std::make_unique<engine::Prefs>(file, engine::Prefs::Access::ReadOnly));
        return std::nullopt;
    } catch (const engine::PrefsError& error) {
        switch (error.kind()) {
            // A folder without a store is a normal answer, hence Ok. `nothing` ends the sentence
            // for the caller: Repair adds "; nothing to repair." and Show adds nothing.
            case engine::PrefsError::Kind::NoStore:
                std::cout << fmt::format("No saved progress in {}{}\n", folder.string(), nothing);
                return ExitCode::Ok;
            case engine::PrefsError::Kind::Damaged:
                std::cout << fmt::format("{}.\nAt the next start the game moves it aside (renamed {}.broken-<time>, "
                                         "nothing deleted) and begins a new profile.\n",
                                         PlainMessage(error.what()), file.filename().string());
                return ExitCode::Profile;
            case engine::PrefsError::Kind::Foreign:
                std::cout << fmt::format("{}.\nThe game will not start with it and leaves it as it is: move it away or "
                                         "choose another --profile folder.\n",
                                         PlainMessage(error.what()));
                return ExitCode::Profile;
            // The findings above are the answer the user asked for and go to standard output;
            // other failures to open are errors and go to standard error.
            default:
                std::cerr << "brumalo: " << PlainMessage(error.what()) << "\n";
                return ExitCode::Profile;
        }
    }
}

// What the next start will do about entries it cannot read, in the words of the start-up check.
void TellNextStart(const std::vector<SavedEntry>& unreadable, const fs::path& folder) {
    // The split follows OpenSavedProgress: it sets currencies aside only when nothing else is
    // unusable. With a bad inventory and a bad currency the start stops before touching either, so
    // only the inventory is announced here.
    std::vector<SavedEntry> currencies, others;
    for (const auto& entry : unreadable) (Tesk::UserData::IsCurrencyKey(entry.key) ? currencies : others).push_back(entry);
    auto trouble = [](const std::vector<SavedEntry>& entries) {
        // An entry in this list that is Readable was read but has a value that is ruled out. A mix
        // of both sorts gets the wording that fits either, "cannot be used".
        bool wrong = std::any_of(entries.begin(), entries.end(), [](const SavedEntry& e) { return e.Readable(); });
        bool unreadable = std::any_of(entries.begin(), entries.end(), [](const SavedEntry& e) { return !e.Readable(); });
        return wrong && unreadable ? "cannot be used" : unreadable ? "cannot be read" : entries.size() == 1 ? "is wrong" : "are wrong";
    };
    if (!others.empty()) {
        // Only entries that carry a bringIntoRange function can be corrected in place, so that way
        // out is offered when at least one has it.
        bool fixable = std::any_of(others.begin(), others.end(), [](const SavedEntry& e) { return bool(e.bringIntoRange); });
        std::cout << fmt::format("At the next start the game stops: {} {}. {} sets {} aside{} and keeps the rest.\n",
                                 SavedEntries::Names(others), trouble(others), RepairCommand(folder), ItThem(others.size()),
                                 fixable ? fmt::format(" or brings {} back into range", ItThem(others.size())) : "");
    } else if (!currencies.empty()) {
        std::cout << fmt::format("At the next start: {} {}; the game sets {} aside into a file next to the store and starts {} "
                                 "from 0.\n",
                                 SavedEntries::Names(currencies), trouble(currencies), ItThem(currencies.size()),
                                 ItThem(currencies.size()));
    }
}

ExitCode Show(CLI::App& root) {
    auto folder = ProfileFolder(root);
    if (auto stop = OpenForLooking(folder, "")) return *stop;
    auto file = folder / engine::Prefs::FileName;
    auto entries = SavedEntries::ReadAll();
    // The starting widths are the lengths of the headings "key" and "type", so a column is never
    // narrower than its heading, even with no entries.
    size_t keyWidth = 3, typeWidth = 4;
    for (const auto& entry : entries) {
        keyWidth = std::max(keyWidth, entry.key.size());
        typeWidth = std::max(typeWidth, entry.type.size());
    }
    std::cout << fmt::format("Profile {} ({} {})\n", file.string(), entries.size(), entries.size() == 1 ? "entry" : "entries");
    std::cout << fmt::format("{:<{}}  {:<{}}  {}\n", "key", keyWidth, "type", typeWidth, "value");
    for (const auto& entry : entries) {
        // Only an inventory that could be read is laid out over several lines; the other values
        // are printed as they are.
        auto value = entry.key == Tesk::UserData::InventoryKey && entry.Readable() ? Pretty(entry.value) : entry.value;
        if (!entry.wrong.empty()) value += "  <- wrong: " + entry.wrong;
        std::cout << fmt::format("{:<{}}  {:<{}}  {}\n", entry.key, keyWidth, entry.type, typeWidth, value);
    }
    TellNextStart(SavedEntries::Unreadable(entries), folder);
    // Looking is allowed while a game holds the profile, unlike Repair and Reset, so the output
    // has to say that the values may already be behind the game.
    if (engine::ProfileLock::Held(folder))
        std::cout << fmt::format("A game is playing on this profile now ({}); this is what it had saved when looked at.\n",
                                 engine::ProfileLock::Holder(folder));
    // The folder is tested as well as the store, because entries set aside go into a new file next
    // to it.
    if (::access(file.c_str(), W_OK) != 0 || ::access(folder.c_str(), W_OK) != 0)
        std::cout << "The store cannot be written: the game will not start with it until it can save there.\n";
    engine::Prefs::CloseCurrent();
    return ExitCode::Ok;
}

// A command that changes the profile is refused while a game plays on it.
std::optional<ExitCode> RefuseWhileInUse(const fs::path& folder) {
    if (!engine::ProfileLock::Held(folder)) return std::nullopt;
    std::cerr << "brumalo: " << PlainMessage(engine::ProfileLock::InUseMessage(folder)) << "\n";
    return ExitCode::InUse;
}

// Looks read-only, asks, and only then opens the store for writing, so a refusal leaves the disk
// untouched. --into-range takes precedence when both flags are given.
ExitCode Repair(CLI::App& root, bool yes, bool intoRange) {
    auto folder = ProfileFolder(root);
    if (auto stop = RefuseWhileInUse(folder)) return *stop;
    if (auto stop = OpenForLooking(folder, "; nothing to repair.")) return *stop;
    auto file = folder / engine::Prefs::FileName;
    auto unusable = SavedEntries::Unreadable(SavedEntries::ReadAll());
    // The entries are already collected in `unusable`, so the read-only store need not stay open
    // while the question waits for an answer, and the profile can be opened for writing later.
    engine::Prefs::CloseCurrent();
    if (unusable.empty()) {
        std::cout << fmt::format("Every entry of {} reads and fits the catalogue; nothing to repair.\n", file.string());
        return ExitCode::Ok;
    }
    // One readable but wrong entry is enough to say "used" instead of "read", since "cannot be
    // read" would not be true of it.
    const bool anyWrong = std::any_of(unusable.begin(), unusable.end(), [](const SavedEntry& e) { return e.Readable(); });
    std::cout << fmt::format("{} cannot be {} in {}:\n", unusable.size() == 1 ? "One entry" : fmt::format("{} entries", unusable.size()),
                             anyWrong ? "used" : "read", file.string());
    size_t fixable = 0;
    for (const auto& entry : unusable) {
        std::cout << fmt::format("  {}: {}{}\n", entry.key, entry.Problem(),
                                 entry.bringIntoRange ? " (back into range: " + entry.inRange + ")" : "");
        fixable += entry.bringIntoRange ? 1 : 0;
    }
    // Chosen before the question so that the path the user agrees to is the one written to.
    auto target = engine::SetAsidePath(file, "unreadable");
    // With --into-range but nothing that can be corrected, this is false and the run becomes a
    // plain move.
    bool range = intoRange && fixable > 0;
    if (!yes && !intoRange) {
        if (fixable == 0) {
            if (!Confirmed(fmt::format("Move {} to {}? Every other entry stays.", ItThem(unusable.size()), target.string()))) {
                std::cout << "Profile left as it was.\n";
                return ExitCode::Failed;
            }
        } else {
            auto answer = Answer(fmt::format("Move {} to {} (m), or bring {} back into range and move the rest, keeping a copy "
                                             "of every one there (r)? Every other entry stays.",
                                             ItThem(unusable.size()), target.string(), fixable == unusable.size() ? ItThem(fixable) : "those that can be"),
                                 "m/r/N");
            // Anything but "m" or "r", the empty answer included, leaves the profile alone and
            // returns Failed, so a script can tell a refusal from a repair.
            if (answer != "m" && answer != "r") {
                std::cout << "Profile left as it was.\n";
                return ExitCode::Failed;
            }
            range = answer == "r";
        }
    }
    // `keys` holds the store's own keys of every unusable entry, while `moved` and `fixed` hold
    // the logical names for the message. With three entries of which one can be corrected, a range
    // repair gives 3 keys, 1 fixed and 2 moved; a plain move gives 3 keys and 3 moved.
    std::vector<std::string> keys, moved, fixed;
    for (const auto& entry : unusable) {
        keys.push_back(entry.storeKey);
        (range && entry.bringIntoRange ? fixed : moved).push_back(entry.key);
    }
    auto& store = engine::Prefs::OpenProfile(folder);
    if (!range) {
        store.MoveEntries(keys, target);
    } else {
        // Every entry is copied before the first change, so the old values are in the target file
        // whatever happens to the edits that follow.
        store.CopyEntries(keys, target);
        {
            // The corrections and deletions form one transaction, and the inner block ends it
            // before Failure is asked, so the check comes after the writing is done.
            engine::Prefs::Transaction repair(store);
            for (const auto& entry : unusable) {
                if (entry.bringIntoRange) entry.bringIntoRange();
                else store.DeleteKey(entry.storeKey);
            }
        }
        // Failure is polled because a write that did not succeed is recorded in the store;
        // throwing hands it to Guarded, which closes the store and picks the exit code, and the
        // success message is not printed.
        if (const auto& failure = store.Failure())
            throw engine::PrefsError(fmt::format("[Prefs] cannot write the repair into {}: {}", file.string(), failure->reason),
                                     failure->kind);
    }
    engine::Prefs::CloseCurrent();
    auto names = [](const std::vector<std::string>& list) {
        std::string joined;
        for (const auto& name : list) joined += (joined.empty() ? "" : ", ") + name;
        return joined;
    };
    // `fixed` is empty exactly when `range` is false, because `range` requires at least one
    // correctable entry.
    if (fixed.empty())
        std::cout << fmt::format("Moved {} to {}; the rest of the progress is kept.\n", names(moved), target.string());
    else
        std::cout << fmt::format("Brought {} back into range{}; {} keeps {} as {} were. The rest of the progress is kept.\n",
                                 names(fixed), moved.empty() ? "" : ", moved " + names(moved) + " aside", target.string(),
                                 ItThem(keys.size()), keys.size() == 1 ? "it" : "they");
    return ExitCode::Ok;
}

ExitCode Reset(CLI::App& root, bool yes) {
    // The new name is derived from this path, so it must end in the folder's real name. For "." in
    // /a/b, absolute and lexically_normal give "/a/b/", and the next step makes it "/a/b".
    auto folder = fs::absolute(ProfileFolder(root)).lexically_normal();
    if (!folder.has_filename()) folder = folder.parent_path();  // "dir/" names the same folder as "dir"
    std::error_code ec;
    if (!fs::exists(folder, ec)) {
        std::cout << fmt::format("No profile folder at {}; nothing to reset.\n", folder.string());
        return ExitCode::Ok;
    }
    if (!fs::is_directory(folder, ec)) {
        std::cerr << fmt::format("brumalo: {} is not a folder; left as it is.\n", folder.string());
        return ExitCode::Failed;
    }
    // Checked before the question, so nobody is asked to confirm a move that would be refused
    // anyway.
    if (auto stop = RefuseWhileInUse(folder)) return *stop;
    if (!yes && !Confirmed(fmt::format("Move the profile folder {} aside? Nothing is deleted.", folder.string()))) {
        std::cout << "Profile left as it was.\n";
        return ExitCode::Failed;
    }
    engine::Prefs::CloseCurrent();  // no open connection may follow the file to its new name
    // No game may start on it while it moves; a folder that takes no lock file is moved all the same.
    std::optional<engine::ProfileLock> lock;
    // The lock is declared outside the try so that it is still held during the rename and is
    // released only when Reset returns.
    try {
        lock.emplace(folder);
    } catch (const engine::PrefsError& error) {
        // A game may have started while the question waited, after the earlier check; that case is
        // thrown on to Guarded and nothing is moved.
        if (error.kind() == engine::PrefsError::Kind::InUse) throw;
    }
    auto target = engine::SetAsidePath(folder, "reset");
    fs::rename(folder, target, ec);
    if (ec) {
        std::cerr << fmt::format("brumalo: could not move {} to {}: {}\n", folder.string(), target.string(), ec.message());
        return ExitCode::Failed;
    }
    std::cout << fmt::format("Moved {} to {}; the next start begins a new profile.\n", folder.string(), target.string());
    return ExitCode::Ok;
}

// A command's own failure to read or write the store ends it with one line, not an abort.
template <class Command>
int Guarded(Command command) {
    // PrefsError is caught first so that its kind can choose between InUse and Profile; any other
    // standard exception gives Profile. Both handlers close the current store because the throw
    // skipped the command's own CloseCurrent.
    try {
        return Code(command());
    } catch (const engine::PrefsError& error) {
        engine::Prefs::CloseCurrent();
        std::cerr << "brumalo: " << PlainMessage(error.what()) << "\n";
        return Code(ExitCodeOf(error));
    } catch (const std::exception& error) {
        engine::Prefs::CloseCurrent();
        std::cerr << "brumalo: " << PlainMessage(error.what()) << "\n";
        return Code(ExitCode::Profile);
    }
}

}  // namespace

// The callbacks keep references to `app` and `exitCode`, so both must outlive the parse.
void AddProfileCommands(CLI::App& app, int& exitCode) {
    auto* profile = app.add_subcommand("profile", "Look at, repair or reset the saved progress of the profile folder");
    profile->require_subcommand(1);
    // An option the subcommand does not know is passed up to its parent. Both levels need this for
    // --profile after `show` to reach the root.
    profile->fallthrough();
    profile->footer("The folder is --profile DIR (before or after the subcommand), else the default profile folder.");

    auto* show = profile->add_subcommand(
        "show", "Print every saved entry deciphered (logical key, type, value) and what the next start will do about "
                "damage; changes nothing");
    show->fallthrough();
    show->callback([&app, &exitCode] { exitCode = Guarded([&] { return Show(app); }); });

    auto* repair = profile->add_subcommand(
        "repair", "Move only the entries the game cannot read or that the catalogue rules out aside into a file next to the "
                  "store, or bring those that can be back into range (keeping a copy there), after asking");
    repair->fallthrough();
    // add_flag binds to the bool itself and the callback runs after this function has returned, so
    // the lambda's shared pointer keeps the bool alive.
    auto repairYes = std::make_shared<bool>(false), repairRange = std::make_shared<bool>(false);
    repair->add_flag("--yes,-y", *repairYes, "Do not ask: move them aside");
    repair->add_flag("--into-range", *repairRange,
                     "Do not ask: bring those that can be back into range (a copy of each kept aside) and move the rest aside");
    repair->callback([&app, &exitCode, repairYes, repairRange] {
        exitCode = Guarded([&] { return Repair(app, *repairYes, *repairRange); });
    });

    auto* reset = profile->add_subcommand("reset", "Move the profile folder aside (renamed with the time, never deleted), after asking");
    reset->fallthrough();
    auto resetYes = std::make_shared<bool>(false);
    reset->add_flag("--yes,-y", *resetYes, "Do not ask for confirmation on standard input");
    reset->callback([&app, &exitCode, resetYes] { exitCode = Guarded([&] { return Reset(app, *resetYes); }); });
}

}  // namespace frontend
