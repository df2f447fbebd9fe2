#pragma once
// `brumalo profile show` lists the saved progress deciphered (logical key, type, value) without
// changing anything, and says what is damaged and what the game will do with it at the next start;
// `brumalo profile repair` moves only the entries the game cannot read aside into a file next to
// the store, after asking; `brumalo profile reset` moves the whole profile folder aside, after
// asking. All read the folder from the root's --profile option, also when it follows the subcommand.
#include <filesystem>

namespace CLI {
class App;
}

namespace frontend {

// Adds the `profile` subcommand with `show`, `repair` and `reset` to the root command line. Their
// callbacks run inside the parse and leave the command's exit code (ExitCode) in `exitCode`.
void AddProfileCommands(CLI::App& app, int& exitCode);

// The folder the root's --profile names (set as the platform's), else the platform default.
std::filesystem::path ProfileFolder(CLI::App& root);

}  // namespace frontend
