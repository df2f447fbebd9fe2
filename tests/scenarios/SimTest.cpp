// The shipped inn played by the autopilot through the joystick: `brumalo sim` on new games, the
// same seed giving the same report, the economy targets, and the invariants that end a run when
// the inn breaks a rule, each named with the object that broke it.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "app/UserData.h"
#include "app/UserDataProgress.h"
#include "engine/Prefs.h"
#include "engine/SceneFile.h"
#include "engine/SceneObject.h"
#include "engine/TempFolder.h"
#include "frontend/headless/Autopilot.h"
#include "frontend/headless/Invariants.h"
#include "frontend/headless/SimRunner.h"
#include "game/EventDefine.h"
#include "game/guests/Customer.h"
#include "game/player/PlayerInputCtrl.h"
#include "game/facilities/Reception.h"
#include "game/supplies/RefillByAmount.h"
#include "game/facilities/Room.h"
#include "game/facilities/Toilet.h"
#include "game/cash/SortMoneyInContainer.h"
#include "tesk/EventDispatcher.h"
#include "game/ui/PlayButton.h"

using namespace engine;
using namespace Halvane::Brumalo;

namespace {

// Runs the built program through the shell and returns what it printed, with stderr folded into
// stdout so that a failing assertion can show both. The shell reads `args`, so a path in it must
// come quoted. `code` keeps the caller's value when the pipe can't be opened, which is why callers
// start it at -1.
std::string RunBinary(const std::string& args, int& code) {
    const std::string command = "'" BRUMALO_BINARY "' " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    if (!pipe) return out;
    char buffer[4096];
    // Reads until the pipe is at its end before closing it, so a long output can't fill the pipe
    // and stall the child.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int status = pclose(pipe);
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

// A missing or malformed file makes the parser throw, which fails the test instead of giving an
// empty report.
nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// Plays a game inside the test process, unlike RunBinary. The profile folder is named after the
// seed, so seeds that share one TempFolder keep separate saves; the same seed twice in one folder
// would share them. Any text on the error stream fails the test, even when the exit code is 0.
frontend::SimReport Sim(const TempFolder& temp, uint64_t seed, double minutes, int& code, std::string until = {}) {
    frontend::SimOptions options;
    options.seed = seed;
    options.minutes = minutes;
    options.until = std::move(until);
    options.profile = (temp / fmt::format("profile-{}", seed)).string();
    std::filesystem::create_directories(options.profile);
    frontend::SimRunner runner(options);
    std::ostringstream out, err;
    code = runner.Run(out, err);
    EXPECT_EQ(err.str(), "") << out.str();
    return runner.Report();
}

class SimGame : public TestWorld {};

TEST_F(SimGame, PaysItsFirstPointWithin90SecondsAndServesGuestsOnThreeSeeds) {
    TempFolder temp;
    for (uint64_t seed : {1, 2, 3}) {
        SCOPED_TRACE(fmt::format("seed {}", seed));
        // The games share this process, so the engine is restarted to keep one seed's state out of
        // the next.
        RestartEngine();
        int code = -1;
        const frontend::SimReport report = Sim(temp, seed, 2, code);
        EXPECT_EQ(code, 0) << report.ended;
        // Must stop the test here: front() on an empty list is undefined.
        ASSERT_FALSE(report.purchases.empty());
        EXPECT_LE(report.purchases.front().time, 90.0) << report.purchases.front().id;
        EXPECT_GE(report.served, 5u) << "the autopilot checks guests in";
        EXPECT_GT(report.income[static_cast<size_t>(IncomeSource::CheckIn)], 0u);
        EXPECT_GT(report.income[static_cast<size_t>(IncomeSource::Tip)], 0u);
        // Left is all the money that came in, right is where it went. With 0 at the start, 120
        // earned and 30 in rewards, 50 saved, 80 spent and 20 uncollected balance at 150.
        EXPECT_EQ(report.cashAtStart + report.IncomeTotal() + report.rewards,
                  report.cashAtEnd + report.spent + report.uncollected.Total())
            << "what was made is saved, spent or still lying about";
    }
}

// Each run is a process of its own, so equal reports can't come from shared memory. Both write the
// same plot file, so the chart looked at below is the second run's.
TEST(SimCommand, TheSameSeedPlaysTheSameGameAndPrintsAPurchaseLineEach) {
    TempFolder temp;
    std::vector<nlohmann::json> reports;
    std::string firstOut;
    for (int run = 0; run < 2; ++run) {
        const auto file = temp / fmt::format("run{}.json", run);
        int code = -1;
        const std::string out = RunBinary(fmt::format("sim --minutes 1.5 --seed 11 --report '{}' --plot '{}'", file.string(),
                                                      (temp / "plot.svg").string()),
                                          code);
        ASSERT_EQ(code, 0) << out;
        if (run == 0) firstOut = out;
        reports.push_back(ReadJson(file));
        // These two depend on how fast the machine is, so they would differ between equal games.
        for (const char* wall : {"wallSeconds", "speedUp"}) reports.back().erase(wall);
    }
    EXPECT_EQ(reports[0], reports[1]);
    EXPECT_EQ(reports[0]["stateHash"].get<std::string>().size(), 16u);
    ASSERT_FALSE(reports[0]["purchases"].empty());
    EXPECT_EQ(reports[0]["samples"].size(), 2u) << "one a game minute";

    // "mm:ss id lv price cash-after" for each purchase, then the summary; no progress bar in a pipe.
    const std::regex purchase(R"(\d\d:\d\d [a-z_0-9]+ \d+ \d+ \d+)");
    size_t purchases = 0;
    std::istringstream in(firstOut);
    // The whole line has to match, so a line like "00:42 room_1_2 1 50 12" counts and a summary
    // line with other words doesn't.
    for (std::string line; std::getline(in, line);) purchases += std::regex_match(line, purchase) ? 1 : 0;
    EXPECT_EQ(purchases, reports[0]["purchases"].size()) << firstOut;
    // A bar that redraws itself in place needs a carriage return, so finding none shows that none
    // was drawn.
    EXPECT_EQ(firstOut.find('\r'), std::string::npos);
    EXPECT_TRUE(std::regex_search(firstOut, std::regex(R"(\nuncollected: \d+ \(on the floor \d+ in \d+ pieces, on piles \d+\)\n)")))
        << firstOut;
    EXPECT_TRUE(reports[0]["uncollected"].contains("piles"));
    EXPECT_NE(firstOut.find("sim: seed 11, 1.5 game minutes played; game 01:30"), std::string::npos) << firstOut;
    std::ifstream svg(temp / "plot.svg");
    const std::string chart((std::istreambuf_iterator<char>(svg)), std::istreambuf_iterator<char>());
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the file begins with the tag.
    EXPECT_EQ(chart.rfind("<svg", 0), 0u);
    EXPECT_NE(chart.find("first point"), std::string::npos);
}

TEST(SimCommand, HelpNamesEveryOption) {
    int code = -1;
    const std::string out = RunBinary("sim --help", code);
    EXPECT_EQ(code, 0);
    // The list is kept by hand: a new option is checked only once it is added here.
    for (const char* option : {"--minutes", "--seed", "--profile", "--report", "--plot"})
        EXPECT_NE(out.find(option), std::string::npos) << option;
}

TEST_F(SimGame, BuildsRegionOneWithin15To30MinutesOnThreeSeeds) {
    // The sanitizer build checks memory, not the economy: one seed's quarter hour is enough there.
#if defined(__SANITIZE_ADDRESS__)
    const uint64_t seeds[] = {1};
#else
    const uint64_t seeds[] = {1, 2, 3};
#endif
    TempFolder temp;
    for (uint64_t seed : seeds) {
        RestartEngine();
        int code = -1;
        // The 30 minutes are both the play limit and the upper bound below; milestone times are in
        // seconds.
        const frontend::SimReport report = Sim(temp, seed, 30, code, "region 1");
        EXPECT_EQ(code, 0) << report.ended;
        const frontend::Milestone* region = report.Find("region 1");
        ASSERT_NE(region, nullptr) << "seed " << seed;
        EXPECT_GE(region->time, 15 * 60.0) << "seed " << seed;
        EXPECT_LE(region->time, 30 * 60.0) << "seed " << seed;
    }
}

// Minutes of wall time a seed: scripts/balance runs it on several seeds in Release; here only on ask.
TEST_F(SimGame, BuildsTheWholeInnIn3To6HoursWithNoPointWaitingOver20Minutes) {
    // Any value turns the test on, even "0", because only an unset variable gives null.
    if (!std::getenv("BRUMALO_LONG_TESTS"))
        GTEST_SKIP() << "a whole game takes minutes of wall time; scripts/balance checks it on several seeds, "
                        "BRUMALO_LONG_TESTS=1 runs it here";
    TempFolder temp;
    int code = -1;
    // 420 minutes, an hour past the upper bound, so a game that is somewhat slow still reaches its
    // milestone and fails with a time to show.
    const frontend::SimReport report = Sim(temp, 1, 7 * 60, code);
    EXPECT_EQ(code, 0) << report.ended;
    const frontend::Milestone* whole = report.Find("whole inn");
    ASSERT_NE(whole, nullptr) << report.ended;
    EXPECT_GE(whole->time, 3 * 3600.0);
    EXPECT_LE(whole->time, 6 * 3600.0);
    std::string before;
    EXPECT_LE(report.LongestWait(&before), 20 * 60.0) << "before " << before;
}

// --- Invariants ------------------------------------------------------------------------------

struct Breach {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // A plain function pointer, so the lambdas below can't capture anything.
    void (*breach)(engine::Engine&);
    const char* message;   // what the broken rule says
};
// The test library finds this by argument lookup, so it has to stay in the namespace of Breach.
void PrintTo(const Breach& b, std::ostream* os) { *os << b.name; }

// Two guests waiting in line are both given the place at `path` (a room, a toilet) through `held`.
template <class Place>
void GiveTwoWaitingGuests(engine::Engine& e, const char* path, engine::Ref<Place> Customer::*held) {
    // Place is deduced from the member pointer: &Customer::usingRoom looks for a Room at the path.
    Place* place = e.ActiveScene().Find(path)->GetComponent<Place>();
    int given = 0;
    for (auto* guest : e.FindObjectsOfType<Customer>())
        if (given < 2 && guest->Doing() == ActionDoing::Waiting) {
            // Written straight into the guest, past the place's own handing out. With fewer than
            // two guests waiting there is no clash, so the inn must have been busy for a while
            // first.
            guest->*held = place;
            ++given;
        }
}

class InvariantBreach : public TestWorld, public ::testing::WithParamInterface<Breach> {};

TEST_P(InvariantBreach, EndsTheRunNamingTheObject) {
    Tesk::UserDataProgress::Bind();
    Tesk::UserData::Inventory();
    SceneFile::LoadScene("Inn");
    Frames(1);
    Halvane::Brumalo::UI::PressPlay();
    auto* player = World().FindObjectOfType<PlayerInputCtrl>();
    ASSERT_TRUE(player && player->joystick);
    frontend::Autopilot pilot(*player, *player->joystick, {});
    frontend::Invariants rules;
    // The pilot moves the stick before the world steps, so the step acts on it. Play stops at the
    // first broken rule, while Broken() still tells of it.
    auto play = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            pilot.Update();
            World().Step(Time::fixedDeltaTime());
            if (!rules.Check()) return false;
        }
        return true;
    };
    // 3000 steps of 0.02 s make the 60 seconds. It also shows that the failure after the breach
    // comes from the breach.
    ASSERT_TRUE(play(3000)) << rules.Broken();   // a minute of play keeps every rule
    EXPECT_GT(rules.Collected(), 0u);
    GetParam().breach(World());
    // Two full intervals, so a rule looked at only every LookEvery steps gets its turn wherever
    // the count stood at the breach.
    EXPECT_FALSE(play(2 * frontend::Invariants::LookEvery));
    EXPECT_NE(rules.Broken().find(GetParam().message), std::string::npos) << rules.Broken();
}

// Each entry runs as a test with its own world, so one breach can't set off another's rule. The
// message is only a part of the expected text, enough to tell which rule spoke.
INSTANTIATE_TEST_SUITE_P(
    Rules, InvariantBreach,
    ::testing::Values(
        Breach{"CashFromNowhere", [](engine::Engine&) { Tesk::UserData::SetCash(Tesk::UserData::CurrentCash() + 7, false); },
               "cash: the saved cash is"},
        Breach{"AFeeLost",
               [](engine::Engine& e) {
                   auto* desk = e.FindObjectOfType<Reception>();
                   desk->sort->cashTotal += 5;   // more on the pile than any guest paid
               },
               "cash: "},
        Breach{"TowelsPastTheStack",
               [](engine::Engine& e) {
                   // One above capacity is the smallest amount that breaks the rule.
                   auto* stack = e.FindObjectsOfType<RefillByAmount>(true).front();
                   stack->remainAmount = stack->Capacity() + 1;
               },
               "supplies: "},
        Breach{"OneRoomTwoGuests",
               [](engine::Engine& e) { GiveTwoWaitingGuests(e, "Areas/area_1/room_1_1", &Customer::usingRoom); },
               "room_1_1 is held by"},
        Breach{"OneToiletTwoGuests",
               [](engine::Engine& e) { GiveTwoWaitingGuests(e, "Areas/area_1/toilet_1/Toilets/0", &Customer::usingToilet); },
               "toilet_1/Toilets/0 is held by"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
