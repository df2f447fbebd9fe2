#include "frontend/sim/SimRunner.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <set>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "app/UserData.h"
#include "app/UserDataProgress.h"
#include "engine/Engine.h"
#include "engine/FloatingJoystick.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneFile.h"
#include "engine/Time.h"
#include "ads/AdsManager.h"
#include "frontend/Arguments.h"
#include "frontend/ExitCode.h"
#include "frontend/headless/AdWatcher.h"
#include "frontend/headless/AdsOption.h"
#include "frontend/headless/BootSequence.h"
#include "frontend/sim/Autopilot.h"
#include "services/AdNetworks.h"
#include "services/Workers.h"
#include "frontend/sim/Invariants.h"
#include "frontend/sim/LooseCash.h"
#include "frontend/headless/PlayStop.h"
#include "frontend/headless/StateHash.h"
#include "frontend/headless/TempProfile.h"
#include "game/EventDefine.h"
#include "game/catalogue/GameData.h"
#include "game/catalogue/LevelInfo.h"
#include "game/catalogue/ObjectInfo.h"
#include "game/guests/Customer.h"
#include "game/guests/CustomerManager.h"
#include "game/player/PlayerInputCtrl.h"
#include "game/cash/SortMoneyInContainer.h"
#include "game/ui/PlayButton.h"
#include "tesk/EventDispatcher.h"

namespace frontend {

using namespace Halvane::Brumalo;

namespace {

// The region an object belongs to, from its id ("room_2_3" → 2); 0 for the inn-wide ones.
uint32_t RegionOf(const std::string& id) {
    for (const char* prefix : {"area_", "room_", "onsen_", "toilet_", "cleaner_"}) {
        const std::string p(prefix);
        if (id.rfind(p, 0) == 0) return static_cast<uint32_t>(std::atoi(id.c_str() + p.size()));
    }
    return 0;
}

// What the saved inventory owns, id → level, and what that means for the regions and the inn.
class Progress {
public:
    std::map<std::string, uint32_t> owned;

    void Read() {
        owned.clear();
        for (const auto& object : Tesk::UserData::Inventory().unlocked) owned[object.id] = object.lv;
    }
    uint32_t Level(const std::string& id) const {
        auto it = owned.find(id);
        return it == owned.end() ? 0 : it->second;
    }
    // Every level of the object is owned, or has nothing left to pay: free, or marked in the
    // catalogue as a whole (the loaders after the first are hired with every level).
    bool Built(const ObjectInfo& object) const {
        return std::all_of(object.levels.begin(), object.levels.end(), [&](const LevelInfo& level) {
            return Level(object.id) >= static_cast<uint32_t>(level.level) || level.unlocked || level.unlockCost == 0;
        });
    }
    // Every object of the region is built: rooms, bath, toilets and cleaner.
    bool RegionBuilt(uint32_t region) const {
        bool any = false;
        for (const auto& object : GameData::Instance()->objectsData)
            if (RegionOf(object.id) == region) {
                any = true;
                if (!Built(object)) return false;
            }
        return any;
    }
    bool WholeInn() const {
        const auto& all = GameData::Instance()->objectsData;
        return std::all_of(all.begin(), all.end(), [this](const ObjectInfo& object) { return Built(object); });
    }
    uint32_t Regions() const {
        uint32_t top = 0;
        for (const auto& object : GameData::Instance()->objectsData) top = std::max(top, RegionOf(object.id));
        return top;
    }
};

class ProgressBar {
public:
    ProgressBar(std::ostream& out, bool on, double total) : out(out), on(on), total(total) {}
    void Draw(double now, uint64_t cash, uint32_t level) {
        if (!on) return;
        constexpr int Width = 30;
        const int done = static_cast<int>(Width * std::min(1.0, now / total));
        out << fmt::format("\r[{}{}] {} / {}  cash {}  Lv {} ", std::string(done, '#'), std::string(Width - done, '.'), Clock(now),
                           Clock(total), cash, level)
            << std::flush;
        shown = true;
    }
    void Clear() {
        if (!shown) return;
        out << "\r\033[K";
        shown = false;
    }

private:
    std::ostream& out;
    bool on;
    double total;
    bool shown = false;
};

}  // namespace

// The milestones a run can end at: "first point", "region 1".. "region N", "whole inn".
std::vector<std::string> KnownMilestones() {
    std::vector<std::string> known{"first point"};
    for (uint32_t r = 1; r <= Progress{}.Regions(); ++r) known.push_back(fmt::format("region {}", r));
    known.push_back("whole inn");
    return known;
}

// A new game's temporary profile, held by each engine that plays in it as well as by the run: it
// goes with the last engine, after the analytics store has written its queue into it (otherwise
// the store's late writes made the folder again and left it behind in the temporary directory).
struct HeldProfile {
    std::shared_ptr<TempProfile> folder;
};

struct SimRunner::Game {
    std::filesystem::path folder;
    std::shared_ptr<TempProfile> temporaryFolder;   // null when playing the player's own profile
    bool temporary = false;
    Progress progress;                // what the saved inventory owned at the last look
    std::set<uint32_t> builtRegions;
    uint32_t regions = 0;
    double played = 0;                // game seconds of the sittings before this one
    double nextSample = 0;            // in game seconds played
    AdWatcher watcher;                // answers the consent form and sits through the ads, from boot on
    bool over = false;                // the run reached its end (a milestone, a broken rule)
};

int SimRunner::Run(std::ostream& out, std::ostream& err) {
    // What the end of the run needs is checked before it plays: an hour of play lost to a typo helps nobody.
    if (!options.until.empty()) {
        auto known = KnownMilestones();
        if (std::find(known.begin(), known.end(), options.until) == known.end()) {
            std::string list;
            for (const auto& m : known) list += (list.empty() ? "\"" : ", \"") + m + "\"";
            err << fmt::format("brumalo sim: --until: \"{}\" is no milestone; the milestones are {}\n", options.until, list);
            return Code(ExitCode::Usage);
        }
    }
    for (const auto& [file, flag] : {std::pair{options.report, "--report"}, std::pair{options.plot, "--plot"}}) {
        if (file.empty()) continue;
        if (auto why = CannotWrite(file); !why.empty()) {
            err << fmt::format("brumalo sim: cannot write {} ({}): {}\n", file, flag, why);
            return Code(ExitCode::Output);
        }
    }
    if (options.persona.Sessions() && !options.reopen) {
        err << fmt::format("brumalo sim: the persona {} plays in sittings, and this run cannot close and reopen the game\n",
                           options.persona.name);
        return Code(ExitCode::Usage);
    }
    Game game;
    if (options.profile.empty()) game.temporaryFolder = std::make_shared<TempProfile>();
    game.folder = game.temporaryFolder ? game.temporaryFolder->folder : std::filesystem::path(options.profile);
    game.temporary = game.temporaryFolder != nullptr;
    const int code = Play(out, err, game);
    if (!options.report.empty()) report.WriteJson(options.report);
    if (!options.plot.empty()) report.WriteSvg(options.plot);
    return code;
}

int SimRunner::Play(std::ostream& out, std::ostream& err, Game& game) {
    const auto wallStart = std::chrono::steady_clock::now();
    report.seed = options.seed;
    report.persona = options.persona.name;
    report.sittings = 0;
    const double total = options.minutes * 60;
    report.ended = fmt::format("{} game minutes played", options.minutes);
    int code = 0;
    while (true) {
        if (report.sittings > 0) {
            // Closed between sittings: the engine goes as the process would (each frame's changes
            // are saved at its end), and a new one starts the game on the same profile.
            const services::AdNetworkSettings ads = services::AdNetworkSettings::ForThisRun();
            options.reopen();
            report.breakSeconds += options.persona.breakMinutes * 60;
            services::AdNetworkSettings::ChooseForRun(ads);
        }
        if (game.temporaryFolder) engine::Engine::Instance().slots().Get<HeldProfile>().folder = game.temporaryFolder;
        engine::Platform::SetProfileFolder(game.folder);
        auto& store = engine::Prefs::OpenProfile(game.folder);
        // A profile removed after the run need not outlast a power cut: its log is synced at checkpoints only.
        if (game.temporary) store.SetSync(engine::Prefs::Sync::Normal);
        ++report.sittings;
        code = Sitting(out, err, game);
        if (code != 0 || game.over || game.played >= total - 1e-6) break;
    }
    report.gameSeconds = game.played;
    report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (report.sittings > 1 && !game.over)
        report.ended = fmt::format("{} game minutes played in {} sittings", options.minutes, report.sittings);
    Summary(out);
    return code;
}

// One start of the game, played until the run's minutes are up, the sitting is over or the run
// reached its end; what it saw is added to the report.
int SimRunner::Sitting(std::ostream& out, std::ostream& err, Game& game) {
    auto& engine = engine::Engine::Instance();
    const float step = engine::Time::fixedDeltaTime();
    const bool first = report.sittings == 1;
    // The same seed plays the same game: the services' starts and fetches answer before the next frame.
    services::Workers::AnswerAtOnce(true);
    {
        // The start is one change of the progress: a first install's seeding, what the scene
        // restores and the points it shows are saved together.
        engine::Prefs::Transaction boot(engine::Prefs::Current());
        BootSequence::Begin("", options.seed + report.sittings - 1);   // the inn, through the loading screen
        BootSequence::RunToEnd(step, [&game] { game.watcher.Update(); });
        Halvane::Brumalo::UI::PressPlay();   // the home screen's play button, as a player presses it
    }

    if (auto stop = BrokenContent()) {
        err << "brumalo sim: " << stop->line << "\n";
        return Code(stop->code);
    }
    auto* player = engine.FindObjectOfType<PlayerInputCtrl>();
    if (!player || !player->joystick) {
        err << "brumalo sim: the inn has no player with a joystick\n";
        return 1;
    }
    auto* guests = engine.FindObjectOfType<CustomerManager>(true);
    const double total = options.minutes * 60;
    ProgressBar bar(out, options.progress, total);
    const double startTime = engine::Time::time();
    const double played = game.played;
    auto clock = [&] { return played + engine::Time::time() - startTime; };   // game seconds played in the run
    auto say = [&](const std::string& line) {
        bar.Clear();
        out << Clock(clock()) << " " << line << "\n";
    };
    Autopilot pilot(*player, *player->joystick, say, options.persona);
    pilot.tellErrands = options.errands;
    Invariants invariants;
    auto* bus = Tesk::EventDispatcher::Instance();
    bool upgraded = false;
    struct UpgradeFlag {
        bool* flag;
        void OnDone() { *flag = true; }
    } upgradeFlag{&upgraded};
    bus->AddListener<EventDefine::OnUpgradeDone>(&upgradeFlag, &UpgradeFlag::OnDone);

    Progress& progress = game.progress;
    progress.Read();
    if (first) {
        report.cashAtStart = Tesk::UserData::CurrentCash();
        game.regions = progress.Regions();
        for (uint32_t r = 1; r <= game.regions; ++r)
            if (progress.RegionBuilt(r)) game.builtRegions.insert(r);
    }
    const double sittingEnd = options.persona.Sessions() ? played + options.persona.sessionMinutes * 60 : total;
    const double endTime = startTime + std::min(total, sittingEnd) - played;
    double nextLook = startTime;
    int code = 0;
    if (options.watch) options.watch();
    while (engine::Time::time() < endTime) {
        {
            // What the hands do (an answer tapped, a button pressed) is saved with the frame's changes.
            engine::Prefs::Transaction frame(engine::Prefs::Current());
            game.watcher.Update();
            pilot.Update();
            engine.Step(step);
        }
        ++report.steps;
        if (options.watch) options.watch();
        if (!invariants.Check()) {
            bar.Clear();
            err << "brumalo sim: invariant broken " << invariants.Broken() << "\n";
            report.ended = "invariant broken " + invariants.Broken();
            code = 1;
            break;
        }
        if (auto stop = StopAfterFrame()) {
            bar.Clear();
            err << "brumalo sim: " << stop->line << "\n";
            report.ended = stop->line;
            code = Code(stop->code);
            break;
        }
        const double now = clock();
        if (now >= game.nextSample) {
            game.nextSample += 60;
            report.samples.push_back({now, Tesk::UserData::CurrentCash(), Tesk::UserData::CurrentSakura(),
                                      Tesk::UserData::CurrentSakuraLevel(), engine.FindObjectsOfType<Customer>().size(),
                                      CountLooseCash(engine).Total()});
            bar.Draw(now, Tesk::UserData::CurrentCash(), Tesk::UserData::CurrentSakuraLevel());
        }
        if (!upgraded && engine::Time::time() < nextLook) continue;
        // What was bought: the inventory before and after.
        upgraded = false;
        nextLook = engine::Time::time() + 1;
        const auto before = progress.owned;
        progress.Read();
        const double calendar = now + report.breakSeconds;
        for (const auto& [id, lv] : progress.owned) {
            auto was = before.find(id);
            for (uint32_t level = was == before.end() ? 1 : was->second + 1; level <= lv; ++level) {
                const auto* info = GameData::Instance()->GetObject(id, level);
                Purchase p{now, id, level, info ? info->unlockCost : 0, Tesk::UserData::CurrentCash()};
                if (p.price == 0) continue;   // handed over free (the storage with its first facility)
                report.purchases.push_back(p);
                bar.Clear();
                out << fmt::format("{} {} {} {} {}\n", Clock(now), p.id, p.lv, p.price, p.cashAfter);
                if (report.purchases.size() == 1) report.milestones.push_back({now, "first point", calendar});
            }
        }
        for (uint32_t r = 1; r <= game.regions; ++r)
            if (!game.builtRegions.count(r) && progress.RegionBuilt(r)) {
                game.builtRegions.insert(r);
                report.milestones.push_back({now, fmt::format("region {}", r), calendar});
            }
        if (progress.WholeInn()) {
            report.milestones.push_back({now, "whole inn", calendar});
            report.ended = "the whole inn is built";
            game.over = true;
            break;
        }
        if (!options.until.empty() && report.Find(options.until)) {
            report.ended = fmt::format("{} reached", options.until);
            game.over = true;
            break;
        }
    }
    bar.Clear();
    bus->RemoveListener<EventDefine::OnUpgradeDone>(&upgradeFlag, &UpgradeFlag::OnDone);
    game.played = clock();
    if (code != 0) game.over = true;

    // What this sitting saw, added to the run's.
    if (guests) {
        report.arrived += guests->Counts().arrived;
        report.served += guests->Counts().checkedIn;
        report.goneHome += guests->Counts().goneHome;
    }
    const CashBook& book = invariants.Book();
    for (size_t i = 0; i < SimReport::Sources; ++i) report.income[i] += book.income[i];
    report.spent += book.paid;
    report.rewards += book.rewards;
    report.boostersBought += book.boosters;
    const auto& taps = pilot.Hands().Count();
    report.panels.levelUps += taps.levelUps;
    report.panels.looks += taps.looks;
    report.panels.boosters += taps.boosters;
    report.panels.vips += taps.vips;
    report.panels.adsRefused += taps.adsRefused;
    report.errands += pilot.Errands();
    report.stuck += pilot.Stuck();
    report.forStaff += pilot.ForStaff();
    if (AdsManager::Initialized())
        for (const auto& [placement, n] : AdsManager::Instance()->RewardsGranted()) report.rewardsGranted[placement] += n;
    auto& networks = services::AdNetworks::Instance();
    for (auto* network : {&networks.Admob(), &networks.Max()})
        for (const auto& r : network->Revenue()) report.adRevenue += r.value;
    report.adsWatched = game.watcher.watched;
    report.rewardedAdsWatched = game.watcher.rewardedWatched;
    report.adsClosedEarly = game.watcher.closedEarly;

    // What is there when the game stops.
    report.cashAtEnd = Tesk::UserData::CurrentCash();
    report.uncollected = CountLooseCash(engine);
    report.levelAtEnd = Tesk::UserData::CurrentSakuraLevel();
    progress.Read();
    report.owned.clear();
    for (const auto& [id, lv] : progress.owned) report.owned.push_back(fmt::format("{} {}", id, lv));
    report.stateHash = HashOfState();
    return code;
}

void SimRunner::Summary(std::ostream& out) const {
    out << fmt::format("sim: seed {}, {}; game {} in {:.1f} s wall, {:.0f}x real time, {} steps\n", report.seed, report.ended,
                       Clock(report.gameSeconds), report.wallSeconds, report.SpeedUp(), report.steps);
    if (report.sittings > 1)
        out << fmt::format("sittings: {}, closed {} between them; {} from the first start to the end\n", report.sittings,
                           Clock(report.breakSeconds), Clock(report.gameSeconds + report.breakSeconds));
    out << fmt::format("guests: arrived {}, served {}, gone home {}\n", report.arrived, report.served, report.goneHome);
    std::string income;
    for (size_t i = 0; i < SimReport::Sources; ++i)
        income += fmt::format("{}{} {}", i ? ", " : "", EnumNames<IncomeSource>::names[i], report.income[i]);
    out << "income: " << income << " (total " << report.IncomeTotal() << ")\n";
    out << fmt::format("cash: start {}, level rewards {}, spent {}, boosters bought {}, end {}; inn level {}; purchases {}\n",
                       report.cashAtStart, report.rewards, report.spent, report.boostersBought, report.cashAtEnd, report.levelAtEnd,
                       report.purchases.size());
    out << fmt::format("uncollected: {} (on the floor {} in {} pieces, on piles {})\n", report.uncollected.Total(),
                       report.uncollected.floor, report.uncollected.tips, report.uncollected.piles);
    const auto& taps = report.panels;
    out << fmt::format("panels ({}): {} level-ups claimed, {} looks chosen, {} boosters taken, {} VIP calls, {} advertisements "
                       "not available\n", report.persona, taps.levelUps, taps.looks, taps.boosters, taps.vips, taps.adsRefused);
    std::string milestones;
    for (const auto& m : report.milestones) milestones += fmt::format("{}{} {}", milestones.empty() ? "" : ", ", m.what, Clock(m.time));
    out << "milestones: " << (milestones.empty() ? "(none)" : milestones) << "\n";
    out << "targets: " << report.Targets() << "\n";
    std::string owned;
    for (const auto& o : report.owned) owned += (owned.empty() ? "" : ", ") + o;
    out << "owned: " << owned << "\n";
    std::string granted;
    for (const auto& [placement, n] : report.rewardsGranted) granted += fmt::format("{}{} {}", granted.empty() ? "" : ", ", placement, n);
    out << fmt::format("ads: {} watched ({} rewarded), {} closed early; rewards granted: {}; revenue {:.3f} USD\n", report.adsWatched,
                       report.rewardedAdsWatched, report.adsClosedEarly, granted.empty() ? "none" : granted, report.adRevenue);
    out << fmt::format("autopilot: {} errands, {} given up, {} chores hired staff cover; state hash {}\n", report.errands, report.stuck,
                       report.forStaff, report.stateHash);
}

std::function<int()> AddSimCommand(CLI::App& app, std::function<void()> reopen) {
    auto options = std::make_shared<SimOptions>();
    options->reopen = std::move(reopen);
    auto* sim = app.add_subcommand("sim", "Play a new game (or the --profile's game) headless under the autopilot and report "
                                          "its economy; exits 1 when an invariant breaks, 7 when progress cannot be saved");
    sim->add_option("--minutes", options->minutes, "Game minutes to play at most (the run also ends once the whole inn is built)")
        ->check(PositiveNumber(100000))
        ->capture_default_str();
    sim->add_option("--seed", options->seed, "Seed of the game's randomness; the same seed plays the same game")
        ->check(WholeNumber(uint64_t{0}, std::numeric_limits<uint64_t>::max()));
    sim->add_option("--profile", options->profile, "Play the game saved in this folder (default: a new game in a fresh temporary profile)")
        ->check(NotEmpty("folder"));
    sim->add_option("--report", options->report, "Write the run as JSON to this file (its folder must exist)")->check(NotEmpty("file"));
    sim->add_option("--plot", options->plot, "Write an SVG chart of cash and inn level to this file (its folder must exist)")
        ->check(NotEmpty("file"));
    sim->add_option("--until", options->until,
                    "End the run at this milestone: \"first point\", \"region N\", \"whole inn\" (which always ends it)");
    sim->add_flag("--errands", options->errands, "Print a line for every errand the autopilot starts");
    sim->add_option_function<std::string>(
           "--persona",
           [options](const std::string& name) {
               if (auto persona = Persona::Named(name)) options->persona = *persona;
               else throw CLI::ValidationError("--persona", "'" + name + "' is none of " + Persona::Names());
           },
           fmt::format("How the autopilot plays: plain (claims, free looks, rides bought with cash, helps staff that leave work "
                       "open), gold (the gold buttons, which spend nothing), ads (advertisements, plain while none is available), "
                       "idle (waits for staff: never does a chore hired staff cover, pays hire points first) or sessions (plain in "
                       "{:g}-minute sittings, the game closed for {:g} minutes between them and reopened on its profile; the inn "
                       "earns nothing while closed)",
                       Persona::SessionMinutes, Persona::BreakMinutes))
        ->default_str("plain");
    AddAdsOption(*sim, options->ads);
    return [options] {
        options->progress = isatty(STDOUT_FILENO) != 0;
        if (!ChooseAds(options->ads, std::cerr)) return Code(ExitCode::Usage);
        return SimRunner(*options).Run(std::cout, std::cerr);
    };
}

}  // namespace frontend
