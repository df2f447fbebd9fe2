#pragma once
// `brumalo notifications [--profile DIR]` lists the reminders the game has scheduled (while it was
// in the background) with when each fires and repeats, and those already shown or recorded, from
// notifications.json in the profile folder; it only reads, so it may run while the game plays.
// `brumalo push --title T --body B [--from S] [--no-notification] [--profile DIR]` puts a push
// message into the profile's inbox, which the running game (or its next start) receives and shows
// at once as a notification.
namespace CLI {
class App;
}

namespace frontend {

void AddNotificationsCommands(CLI::App& app, int& exitCode);

}  // namespace frontend
