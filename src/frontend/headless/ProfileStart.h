#pragma once
// The saved progress opened for the game before any scene reads it, and checked entry by entry the
// way `brumalo profile show` reads it (Tesk::SavedEntries), against the catalogue too. Unreadable
// or wrong currencies are set aside into a file next to the store and start again from 0, said in
// one line; any other unreadable or wrong entry, or a store that cannot be used, stops the start
// with one line that names the file and a way forward that keeps the rest of the progress.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/PrefsError.h"
#include "frontend/ExitCode.h"

namespace frontend {

// The exit code to stop with, or nullopt to go on.
std::optional<ExitCode> OpenSavedProgress(std::ostream& err);

// The exit code for a store that cannot be used: InUse when another process holds the profile,
// else Profile.
ExitCode ExitCodeOf(const engine::PrefsError& error);

// "brumalo profile repair --profile DIR", with DIR quoted for a shell where it needs it.
std::string RepairCommand(const std::filesystem::path& folder);
// A message without the "[Prefs] "-style tag that log lines carry.
std::string PlainMessage(std::string_view message);

}  // namespace frontend
