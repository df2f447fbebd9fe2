#pragma once
// `brumalo profile show` lists the saved progress deciphered (logical key, type, value);
// `brumalo profile reset` moves the profile folder aside under a timestamped name, after asking.
// Both read the folder from the root's --profile option, also when it follows the subcommand.
namespace CLI {
class App;
}

namespace frontend {

// Adds the `profile` subcommand with `show` and `reset` to the root command line. Their callbacks
// run inside the parse; a failure or a declined reset ends the parse with a non-zero exit code.
void AddProfileCommands(CLI::App& app);

}  // namespace frontend
