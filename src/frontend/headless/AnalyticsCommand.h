#pragma once
// `brumalo analytics [--last N] [--name NAME] [--profile DIR]` lists what the game reported, from
// analytics.sqlite3 in the profile folder, oldest first: time, session, back-end, kind, name and
// parameters, one record a line, under a line that says how many records and sessions the file
// holds. It opens the database read-only, so it may run while the game plays; the name is matched
// as a bound value, never spliced into the query.
namespace CLI {
class App;
}

namespace frontend {

// Adds the `analytics` subcommand; its callback runs inside the parse and leaves its exit code.
void AddAnalyticsCommand(CLI::App& app, int& exitCode);

}  // namespace frontend
