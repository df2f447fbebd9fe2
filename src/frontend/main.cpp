// Brumalo's command line: the game, the headless simulation and the profile tools.
#include <filesystem>
#include <functional>
#include <iostream>
#include <limits>
#include <optional>

#include <CLI/CLI.hpp>

#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/PrefsError.h"
#include "engine/Resources.h"
#include "frontend/headless/AdsOption.h"
#include "frontend/Arguments.h"
#include "frontend/ExitCode.h"
#include "frontend/desktop/DesktopApp.h"
#include "frontend/desktop/ScreenshotRunner.h"
#include "frontend/headless/AnalyticsCommand.h"
#include "frontend/headless/HeadlessRunner.h"
#include "frontend/headless/NotificationsCommand.h"
#include "frontend/headless/ProfileCommand.h"
#include "frontend/headless/ProfileStart.h"
#include "frontend/replay/ReplayRunner.h"
#include "frontend/sim/SimRunner.h"
#include "game/catalogue/GameData.h"
#include "services/FirebaseRemoteConfig.h"
#include "tesk/SecureDataError.h"

namespace {

using frontend::Code;
using frontend::ExitCode;

// The values serve as indexes: NoteUnused casts the mode to size_t and reads usedIn, instead and
// modeName with it. A mode that is added or moved needs the same change in those three arrays.
enum class Mode { Window, Headless, Screenshot };

constexpr const char* Commands =
    "Commands:\n"
    "  profile show    print the saved progress deciphered and what the next start will do about damage; changes nothing\n"
    "  profile repair  move only the entries the game cannot read aside into a file next to the store, after asking\n"
    "  profile reset   move the whole profile folder aside (never deleted), after asking\n"
    "  (each takes --profile DIR; repair and reset take --yes)\n"
    "  sim             play a game headless under the autopilot and report its economy (see sim --help)\n"
    "  analytics       list what the game reported to analytics, newest last (see analytics --help)\n"
    "  notifications   list the reminders scheduled while the game was in the background, and those shown\n"
    "  push            send the game a push message, shown at once as a notification (see push --help)\n"
    "  replay FILE     play a recording made with --record headless and check it step by step (see replay --help)";

// Flags given for a mode that does not use them are said once each, so a typo in a script shows.
void NoteUnused(const CLI::App& app, Mode mode, std::ostream& err) {
    // usedIn and instead run parallel, in the order of Mode. Where usedIn is true the text in
    // instead is not read and is left empty; where it is false that text ends the printed note.
    struct Rule {
        const char* flag;
        bool usedIn[3];  // Window, Headless, Screenshot
        const char* instead[3];
    };
    // For `--frames 100 --screenshot a.png` the mode is Screenshot, so m is 2, usedIn[2] is false
    // and the note reads "--frames has no effect with --screenshot: --screenshot runs for
    // --seconds".
    const Rule rules[] = {
        {"--frames", {false, true, false}, {"the window runs until closed or for --seconds", "", "--screenshot runs for --seconds"}},
        {"--seconds", {true, false, true}, {"", "--headless runs for --frames", ""}},
        {"--size", {true, false, true}, {"", "--headless draws nothing", ""}},
        {"--safe-area", {true, false, true}, {"", "--headless draws nothing", ""}},
        {"--fps-report", {true, false, false}, {"", "--headless draws nothing", "a screenshot has no frame rate"}},
        {"--headless", {true, true, false}, {"", "", "--screenshot always runs without a window"}},
        {"--record", {true, true, false}, {"", "", "a screenshot is not recorded"}},
    };
    const char* modeName[] = {"in the window", "with --headless", "with --screenshot"};
    auto m = static_cast<size_t>(mode);
    // count() tells how often a flag stood on the command line, so the default of --frames raises
    // no note. The lookup goes by name and CLI11 throws for an unknown one, so a flag renamed in
    // main has to be renamed in the table too.
    for (const auto& rule : rules)
        if (app.count(rule.flag) > 0 && !rule.usedIn[m])
            err << "brumalo: note: " << rule.flag << " has no effect " << modeName[m] << ": " << rule.instead[m] << "\n";
}

// The content folder and its catalogue, loaded before anything else so that a broken file stops the
// start with its own message and nothing has touched the profile yet.
std::optional<ExitCode> CheckData(std::ostream& err) {
    auto folder = engine::Resources::DataFolder();
    std::error_code ec;
    // This overload puts a failure into ec and gives false instead of throwing, so a path that
    // cannot be examined ends in the same message and exit code as a missing one.
    if (!std::filesystem::is_directory(folder, ec)) {
        err << "brumalo: the content folder " << folder.string() << " does not exist (--data)\n";
        return ExitCode::Data;
    }
    auto catalogue = Halvane::Brumalo::GameData::ResourcePath();
    if (!engine::Resources::Exists(catalogue)) {
        err << "brumalo: the content folder " << folder.string() << " holds no catalogue ("
            << engine::Resources::PathOf(catalogue).string() << " is missing)\n";
        return ExitCode::Data;
    }
    // Called for its loading alone; the result is dropped. The error is not caught here but in
    // main, which turns it into ExitCode::Data, the code the two checks above return.
    Halvane::Brumalo::GameData::Instance();  // throws ResourceError naming file, entry and field
    return std::nullopt;
}

}  // namespace

// Parses the arguments, tests the output files, applies the settings, loads the content, opens the
// saved progress and then runs one mode. The order matters: settle() picks the data folder that
// CheckData reads and the profile folder, so it has to come before both are used. A stage that
// fails returns its exit code before the next one begins.
int main(int argc, char** argv) {
    // The run's one world: the profile commands, the window, the screenshot and the headless
    // simulation all use it, and it is torn down (and the store closed) when main returns. The
    // sim replaces it when its persona closes the game and opens it again (settle() sets it up).
    std::optional<engine::Engine> world;
    world.emplace();

    CLI::App app{"Brumalo: run a hot-spring inn. Without --headless or --screenshot the game opens its window "
                 "when a display exists, and runs the headless simulation when none does."};
    app.name("brumalo");
    app.set_version_flag("--version", "brumalo 0.1");
    app.failure_message([](const CLI::App*, const CLI::Error& e) { return "brumalo: " + std::string(e.what()) + "; see --help\n"; });
    app.footer(std::string(frontend::DesktopApp::KeysHelp) + "\n\n" + Commands + "\n\n" + frontend::ExitCodesHelp());

    bool headless = false;
    frontend::HeadlessOptions options;
    std::string profile, data, screenshot, size, safeArea;
    // -1 stands for "not given". The range check on --seconds starts at 0, so the command line
    // cannot produce it.
    float seconds = -1;
    bool fpsReport = false, autopilot = false;
    app.add_flag("--headless", headless,
                 "Run the simulation without a window for --frames frames, play pressed on the home screen after the first, and "
                 "print what the map restored and a summary");
    app.add_option("--frames", options.frames, "Frames to step with --headless, one fixed step (0.02 s of game time) each; no effect otherwise")
        ->type_name("N")
        ->check(frontend::WholeNumber(int64_t{0}, int64_t{std::numeric_limits<int>::max()}))
        ->capture_default_str();
    app.add_option("--seed", options.seed, "Seed of the game's randomness, 0 to 18446744073709551615, in every mode")
        ->type_name("N")
        ->check(frontend::WholeNumber(uint64_t{0}, std::numeric_limits<uint64_t>::max()))
        ->capture_default_str();
    app.add_option("--scene", options.scene, "Scene under <data>/scenes to load instead of the inn, in every mode")
        ->type_name("NAME")
        ->check(frontend::SceneName());
    // default_str sets just the text shown in the help. `profile` stays empty when the option is
    // absent, and settle() takes empty as "change nothing"; NotEmpty refuses an empty argument,
    // which would otherwise look like no option at all.
    app.add_option("--profile", profile, "Profile folder holding the saved progress, in every mode")
        ->type_name("DIR")
        ->check(frontend::NotEmpty("folder"))
        ->default_str("$XDG_DATA_HOME/brumalo, else ~/.local/share/brumalo");
    app.add_option("--data", data, "Authored content folder, in every mode")
        ->type_name("DIR")
        ->check(frontend::NotEmpty("folder"))
        ->default_str("the build's data folder");

    app.add_option("--screenshot", screenshot, "Boot without a window, run the scene for --seconds and write its last frame to this PNG file (a new "
                   "game waits on the home screen)")
        ->type_name("FILE")
        ->check(frontend::NotEmpty("file"));
    app.add_option("--seconds", seconds,
                   "Seconds to run: before --screenshot (default 3), of the window (default: until closed); "
                   "no effect with --headless, which runs --frames")
        ->type_name("SECONDS")
        ->check(frontend::Number(0, 1e6));
    // The 540x960 here is help text as well. The numbers in use are the initial values of width
    // and height further down, so the two have to be changed together.
    app.add_option("--size", size, "Window or screenshot size WxH; no effect with --headless")
        ->type_name("WxH")
        ->check(frontend::Size(16384))
        ->default_str("540x960");
    app.add_option("--safe-area", safeArea,
                   "Strips at the top and bottom of the window, in pixels, that the screens keep clear as a phone's "
                   "notch and home bar; covered in black; no effect with --headless")
        ->type_name("TOP,BOTTOM")
        ->check(frontend::Insets(16384))
        ->default_str("0,0");
    app.add_flag("--fps-report", fpsReport, "Print the window's frames per second on exit; the window only");
    std::string remoteConfig;
    app.add_option("--remote-config", remoteConfig,
                   "Where remote configuration is fetched from, in every mode: a JSON file of key -> value, or an http:// URL "
                   "(5 s timeout; a failure keeps the defaults)")
        ->type_name("SOURCE")
        ->default_str("$BRUMALO_REMOTE_CONFIG, else <data>/server/RemoteConfig.json");
    bool offline = false;
    app.add_flag("--offline", offline,
                 "Start with the device's internet off, in every mode: the game stops and says NO INTERNET.. until it is back "
                 "(F9 in the window)");
    std::string ads;
    frontend::AddAdsOption(app, ads);
    std::string record;
    app.add_option("--record", record,
                   "Record the run into this file, in the window or with --headless: the seed, the content digest, a copy of the "
                   "profile, every input per step and the state hash every 50 steps; `brumalo replay FILE` plays it again")
        ->type_name("FILE")
        ->check(frontend::NotEmpty("file"));
    app.add_flag("--autopilot", autopilot, "In the window, let the autopilot play while you watch (`brumalo sim` plays headless)");

    // Handed over by reference and read right after the parse, so the command must have run and
    // set it by the time app.parse returns. The codes for analytics and notifications work the
    // same way.
    int profileCode = Code(ExitCode::Ok);
    frontend::AddProfileCommands(app, profileCode);
    // Empty until the parse is over, yet the sim's callback below already holds a reference to it.
    // The callback must not run before the assignment, since calling an empty std::function throws
    // std::bad_function_call; sim() is called well after it.
    std::function<void()> settle;   // the program's settings into a new world, once parsed
    // The old engine is destroyed before its successor is built, and the command line's settings
    // are then applied once more. Unlike the profile command, sim is a callable that main runs
    // later, after the content check.
    auto sim = frontend::AddSimCommand(app, [&world, &settle] {
        world.reset();
        world.emplace();
        settle();
    });
    auto replay = frontend::AddReplayCommand(app);
    int analyticsCode = Code(ExitCode::Ok);
    frontend::AddAnalyticsCommand(app, analyticsCode);
    int notificationsCode = Code(ExitCode::Ok);
    frontend::AddNotificationsCommands(app, notificationsCode);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports --help and --version by throwing too, with exit code 0, so they end as Ok.
        // Its various nonzero codes for bad arguments are folded into Usage.
        int code = app.exit(e);  // prints the help, the version or the one-line error
        return code == 0 ? Code(ExitCode::Ok) : Code(ExitCode::Usage);
    }
    // These commands leave before settle() and CheckData, so a broken content folder does not stop
    // a profile repair at that check.
    if (app.got_subcommand("profile")) return profileCode;
    if (app.got_subcommand("analytics")) return analyticsCode;
    if (app.got_subcommand("notifications") || app.got_subcommand("push")) return notificationsCode;

    // A picture that cannot be written is said before anything runs, and no folder is made for it.
    for (const auto& [file, flag] : {std::pair{screenshot, "--screenshot"}, std::pair{record, "--record"}}) {
        // An empty name means the option was not given. sim and replay return before either file
        // would be used, so a path that cannot be written must not stop them.
        if (file.empty() || app.got_subcommand("sim") || app.got_subcommand("replay")) continue;
        if (auto why = frontend::CannotWrite(file); !why.empty()) {
            std::cerr << "brumalo: cannot write " << file << " (" << flag << "): " << why << "\n";
            return Code(ExitCode::Output);
        }
    }
    // The captures are references, so a later call from the sim's callback applies the same parsed
    // values; main's locals are still alive then. An option that was left out is skipped and its
    // default stays in force.
    settle = [&] {
        if (!profile.empty()) engine::Platform::SetProfileFolder(profile);
        if (!data.empty()) engine::Resources::SetDataFolder(data);
        if (!remoteConfig.empty()) services::FirebaseRemoteConfig::Instance().SetSource(remoteConfig);
        if (offline) engine::Platform::SetInternetReachable(false);
    };
    settle();
    if (!app.got_subcommand("sim") && !app.got_subcommand("replay") && !frontend::ChooseAds(ads, std::cerr)) return Code(ExitCode::Usage);
    int width = 540, height = 960;
    // The text is read a second time, now for its numbers. The Size check during the parse has
    // refused malformed text, so the result can go straight over the defaults.
    if (!size.empty()) frontend::ParseSize(size, width, height);
    frontend::ScreenInsets insets;
    if (!safeArea.empty()) frontend::ParseInsets(safeArea, insets.top, insets.bottom);

    try {
        // Needs settle() to have run, since --data decides which folder is looked at.
        if (auto stop = CheckData(std::cerr)) return Code(*stop);
        // sim and replay return before NoteUnused is reached, so their note about --record has to
        // be printed here.
        for (const char* command : {"sim", "replay"})
            if (app.got_subcommand(command) && app.count("--record") > 0)
                std::cerr << "brumalo: note: --record has no effect with " << command << ": record a run in the window or with --headless\n";
        if (app.got_subcommand("sim")) return sim();   // plays in a profile of its own
        if (app.got_subcommand("replay")) return replay();   // in a copy of the recorded profile
        // --screenshot wins when --headless is given as well, and NoteUnused then says that
        // --headless has no effect.
        Mode mode = !screenshot.empty() ? Mode::Screenshot : headless ? Mode::Headless : Mode::Window;
        if (mode == Mode::Window) {
            std::string reason;
            // A display that cannot be opened changes the mode instead of ending the run.
            // NoteUnused has to come after this to judge the final mode: without a display,
            // --fps-report is noted as having no effect with --headless.
            if (!frontend::DesktopApp::OpenDisplay(reason)) {
                std::cout << "brumalo: no display (" << reason << "); running the headless simulation\n";
                mode = Mode::Headless;
            }
        }
        NoteUnused(app, mode, std::cerr);
        if (auto stop = frontend::OpenSavedProgress(std::cerr)) return Code(*stop);

        switch (mode) {
            case Mode::Screenshot: {
                frontend::ScreenshotOptions shot;
                shot.file = screenshot;
                // An explicit `--seconds 0` is kept, as 0 >= 0; without the option the -1 turns
                // into 3.
                shot.seconds = seconds >= 0 ? seconds : 3.0f;
                shot.width = width;
                shot.height = height;
                shot.seed = options.seed;
                shot.scene = options.scene;
                shot.insets = insets;
                return frontend::ScreenshotRunner(shot).Run(std::cout, std::cerr);
            }
            case Mode::Window: {
                // The values are matched by position, so they must stay in the order of
                // DesktopOptions' fields. Both -1 and an explicit 0 become 0 here, while the
                // screenshot tells the two apart.
                frontend::DesktopOptions desktop{width, height, seconds > 0 ? seconds : 0.0f, fpsReport, options.seed,
                                                 options.scene, autopilot, insets, offline, record};
                return frontend::DesktopApp(desktop).Run(std::cout, std::cerr);
            }
            case Mode::Headless:
                // The parser wrote frames, seed and scene straight into options. The recording's
                // file is kept apart because the window uses it too, so it is copied in here.
                options.record = record;
                return frontend::HeadlessRunner(options).Run(std::cout, std::cerr);
        }
    } catch (const engine::ResourceError& e) {
        std::cerr << "brumalo: " << e.what() << "\n";
        return Code(ExitCode::Data);
    } catch (const engine::PrefsError& e) {
        std::cerr << "brumalo: " << frontend::PlainMessage(e.what()) << "\n";
        return Code(frontend::ExitCodeOf(e));
    } catch (const Tesk::Core::Data::SecureDataError& e) {
        std::cerr << "brumalo: " << frontend::PlainMessage(e.what()) << "\n";
        return Code(ExitCode::Profile);
    } catch (const std::exception& e) {
        // Handlers are tried from top to bottom, so this general one must stay last: placed
        // higher, it would also take the errors derived from std::exception and report Failed
        // instead of their more telling codes.
        std::cerr << "brumalo: unexpected error: " << e.what() << "\n";
        return Code(ExitCode::Failed);
    }
    return Code(ExitCode::Ok);
}
