/*
 * Adds two subcommands to the command line: one prints the reminders stored in the profile folder,
 * the other leaves a push message there for the game to pick up. Registration only binds options
 * and callbacks; the work happens when the parser runs a callback, which stores the result in the
 * caller's exit code. Both commands find their folder through ProfileFolder, so they follow the
 * same profile choice.
 */
#include "frontend/headless/NotificationsCommand.h"

#include <ctime>
#include <iostream>
#include <memory>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "frontend/ExitCode.h"
#include "frontend/headless/ProfileCommand.h"
#include "services/DesktopNotifications.h"
#include "services/FirebaseMessaging.h"

namespace frontend {
namespace {

// Uses localtime_r, which fills the caller's own struct instead of a shared static one. A
// four-digit year gives 19 characters, well within the buffer.
std::string LocalTime(int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// Leaves out units that are zero: 93784 becomes "1d 2h 3m 4s" and 3600 becomes just "1h". Zero or
// negative spans, such as a reminder already due, read "now".
std::string Span(int64_t seconds) {
    if (seconds <= 0) return "now";
    const int64_t d = seconds / 86400, h = seconds % 86400 / 3600, m = seconds % 3600 / 60, s = seconds % 60;
    std::string text;
    if (d) text += fmt::format("{}d ", d);
    if (h) text += fmt::format("{}h ", h);
    if (m) text += fmt::format("{}m ", m);
    if (s || text.empty()) text += fmt::format("{}s ", s);
    // Each part ends with a space, and a positive span has at least one part, so there is always a
    // trailing space to remove.
    text.pop_back();
    return text;
}

ExitCode List(CLI::App& root, std::ostream& out) {
    const auto folder = ProfileFolder(root);
    const auto file = folder / services::DesktopNotifications::FileName;
    const auto book = services::DesktopNotifications::Read(file);
    // Read once, so that all the remaining times are measured from the same moment.
    const int64_t now = std::time(nullptr);
    out << fmt::format("{}: {} scheduled, {} shown\n", file.string(), book.scheduled.size(), book.shown.size());
    if (book.scheduled.empty() && book.shown.empty())
        out << "Nothing: reminders are scheduled while the game is minimised or loses the focus, and dropped when it is back.\n";
    for (const auto& item : book.scheduled)
        out << fmt::format("scheduled  {}  (in {}){}  {}: {}\n", LocalTime(item.fireAt), Span(item.fireAt - now),
                           item.repeatSeconds > 0 ? fmt::format(", every {}", Span(item.repeatSeconds)) : "", item.title, item.body);
    // Both labels are padded to nine characters, the length of "scheduled", to keep the columns
    // aligned.
    for (const auto& item : book.shown)
        out << fmt::format("{}  {}  {}: {}\n", item.recorded ? "recorded " : "shown    ", LocalTime(item.shownAt), item.title, item.body);
    for (const auto& item : book.shown)
        if (item.recorded) {
            // One recorded item is enough for the explanation, so it is printed once and the loop
            // ends.
            out << "(recorded: no notification service answered, so it was kept here instead of shown)\n";
            break;
        }
    return ExitCode::Ok;
}

struct PushOptions {
    services::FirebaseMessaging::Message message{"brumalo push", true, "", ""};
    bool noNotification = false;
};

ExitCode Push(CLI::App& root, PushOptions options, std::ostream& out, std::ostream& err) {
    const auto folder = ProfileFolder(root);
    // The command-line flag is the negative of the message's field, so it is turned over here, on
    // this function's own copy of the options.
    if (options.noNotification) options.message.hasNotification = false;
    std::string why;
    std::error_code ec;
    // The error_code overload reports failure without throwing; the outcome of the command is
    // decided by Post below.
    std::filesystem::create_directories(folder, ec);
    if (!services::FirebaseMessaging::Post(folder, options.message, why)) {
        err << "brumalo: " << why << "\n";
        return ExitCode::Profile;
    }
    out << fmt::format("Put into {}: the game shows it within a second, or at its next start.\n",
                       (folder / services::FirebaseMessaging::InboxName).string());
    return ExitCode::Ok;
}

}  // namespace

// The callbacks hold references to app and exitCode, so both must still exist when the command
// line is parsed. The exit code is left alone unless one of these subcommands runs.
void AddNotificationsCommands(CLI::App& app, int& exitCode) {
    auto* list = app.add_subcommand("notifications", "List the reminders scheduled and shown (notifications.json in the profile folder)");
    // Fallthrough lets options of the parent command, such as --profile, be given after the
    // subcommand's name as well.
    list->fallthrough();
    list->footer("The folder is --profile DIR (before or after the subcommand), else the default profile folder. Times are local.");
    list->callback([&app, &exitCode] { exitCode = Code(List(app, std::cout)); });

    // The parser writes into these fields after this function has returned, so the options live on
    // the heap and the push callback's shared pointer keeps them alive.
    auto options = std::make_shared<PushOptions>();
    auto* push = app.add_subcommand("push", "Send the game a push message, shown at once as a notification (there is no push server)");
    push->fallthrough();
    push->add_option("--title", options->message.title, "The notification's title")->type_name("TEXT");
    push->add_option("--body", options->message.body, "The notification's text")->type_name("TEXT");
    push->add_option("--from", options->message.from, "The sender named in the game's log")->type_name("TEXT")->capture_default_str();
    push->add_flag("--no-notification", options->noNotification, "A message without a notification part (shown with an empty title and text)");
    push->callback([&app, &exitCode, options] { exitCode = Code(Push(app, *options, std::cout, std::cerr)); });
}

}  // namespace frontend
