/*
 * Registers the `analytics` subcommand and prints the stored records as a table. The parse fills
 * the options and then runs the callback, which calls List and stores its exit code. List finds
 * the file in the profile folder, has AnalyticsStore read and filter it, prints a summary line,
 * then measures the columns before printing any row.
 */
#include "frontend/headless/AnalyticsCommand.h"

#include <algorithm>
#include <iostream>
#include <memory>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "frontend/Arguments.h"
#include "frontend/ExitCode.h"
#include "frontend/headless/ProfileCommand.h"
#include "services/AnalyticsStore.h"

namespace frontend {
namespace {

// Filled in by the parse. A last of 0 asks for all records; an empty name means no filter.
struct Options {
    int64_t last = 50;
    std::string name;
};

ExitCode List(CLI::App& root, const Options& options, std::ostream& out, std::ostream& err) {
    const auto folder = ProfileFolder(root);
    const auto file = folder / std::string(services::AnalyticsStore::FileName);
    std::error_code ec;
    // The error_code overload does not throw: a path that cannot be examined is treated like a
    // missing file. Having no file yet is a normal state, hence Ok.
    if (!std::filesystem::is_regular_file(file, ec)) {
        out << fmt::format("No analytics in {} yet: {} is written as the game plays.\n", folder.string(), file.filename().string());
        return ExitCode::Ok;
    }
    services::AnalyticsStore::Contents contents;
    try {
        contents = services::AnalyticsStore::ReadFile(file, {options.name, options.last});
    } catch (const std::runtime_error& error) {
        err << "brumalo: " << error.what() << "\n";
        return ExitCode::Profile;
    }
    // With --last 50 --name level_up the summary says `the last 50 named "level_up"`; with --last
    // 0 it says `all named "level_up"`.
    const std::string which = options.name.empty() ? "" : fmt::format(" named \"{}\"", options.name);
    const std::string shown = options.last > 0 ? fmt::format("the last {}{}", options.last, which) : fmt::format("all{}", which);
    out << fmt::format("{}: {} record{} in {} session{}; {} ({} shown, oldest first)\n", file.string(), contents.total,
                       contents.total == 1 ? "" : "s", contents.sessions, contents.sessions == 1 ? "" : "s", shown, contents.records.size());
    if (contents.records.empty()) return ExitCode::Ok;
    // The starting widths are the lengths of the headings, so a column is never narrower than its
    // title. A longest kind of 13 characters widens that column from 4 to 13. The time and session
    // widths are fixed minimums: a longer value is printed whole and pushes its row to the right.
    size_t backend = 7, kind = 4, name = 4;
    for (const auto& record : contents.records) {
        backend = std::max(backend, record.backend.size());
        kind = std::max(kind, record.kind.size());
        name = std::max(name, record.name.size());
    }
    out << fmt::format("{:<24}  {:>7}  {:<{}}  {:<{}}  {:<{}}  {}\n", "time", "session", "backend", backend, "kind", kind, "name", name,
                       "params");
    for (const auto& record : contents.records)
        out << fmt::format("{:<24}  {:>7}  {:<{}}  {:<{}}  {:<{}}  {}\n", record.time, record.session, record.backend, backend,
                           record.kind, kind, record.name, name, record.params);
    return ExitCode::Ok;
}

}  // namespace

void AddAnalyticsCommand(CLI::App& app, int& exitCode) {
    // CLI11 writes into these fields during the parse, after this function has returned. The
    // callback's copy of the pointer keeps them alive until then.
    auto options = std::make_shared<Options>();
    auto* analytics = app.add_subcommand("analytics", "List what the game reported to analytics (analytics.sqlite3 in the profile folder)");
    // Lets options the subcommand does not know, such as --profile, be handled by the parent app
    // when they follow it.
    analytics->fallthrough();
    analytics->add_option("--last", options->last, "Show the last N records (0: all)")
        ->type_name("N")
        ->check(WholeNumber(int64_t{0}, std::numeric_limits<int64_t>::max()))
        ->capture_default_str();
    analytics->add_option("--name", options->name, "Show only the records of this event or property name (matched exactly)")
        ->type_name("NAME");
    analytics->footer(
        "The folder is --profile DIR (before or after the subcommand), else the default profile folder. Each line is one "
        "record: when it was made (UTC), the run it came from, the back-end it reached (firebase, bytebrew), its kind "
        "(event, user_property, user_id, crash_log, ad_revenue, progression), its name and its parameters as JSON. "
        "The database can also be read with sqlite3: tables sessions and events.");
    // app and exitCode are held by reference, so both must outlive the parse.
    analytics->callback([&app, &exitCode, options] { exitCode = Code(List(app, *options, std::cout, std::cerr)); });
}

}  // namespace frontend
