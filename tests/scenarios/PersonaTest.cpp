// The sim's personas on the shipped inn, each a few game minutes of a new game through the
// autopilot: what each does that the others do not (asks for ads, waits for staff, closes the
// game between sittings and finds its progress again), and that a persona playing in sittings
// repeats under its seed as one sitting does.
#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "RunBrumalo.h"
#include "TestWorld.h"
#include "engine/TempFolder.h"
#include "frontend/sim/Persona.h"
#include "frontend/sim/SimRunner.h"

namespace {

struct PersonaCase {
    const char* persona;
    double minutes;
    void (*check)(const frontend::SimReport&);
};

void PrintTo(const PersonaCase& c, std::ostream* os) { *os << c.persona; }

// What every run keeps, whatever the persona: the cash made is saved, spent or still lying about,
// across sittings too.
void CheckCashKept(const frontend::SimReport& r) {
    EXPECT_EQ(r.cashAtStart + r.IncomeTotal() + r.rewards, r.cashAtEnd + r.spent + r.boostersBought + r.uncollected.Total())
        << "cash made and not saved, spent or lying about (sittings " << r.sittings << ")";
}

const PersonaCase Cases[] = {
    {"plain", 12,
     [](const frontend::SimReport& r) {
         EXPECT_EQ(r.rewardedAdsWatched, 0u) << "plain never asks for an advertisement";
         EXPECT_TRUE(r.rewardsGranted.empty());
         EXPECT_EQ(r.panels.adsRefused, 0u);
         EXPECT_GT(r.forStaff, 0u) << "plain steps in where hired staff leave work open";
         EXPECT_EQ(r.sittings, 1u);
         EXPECT_EQ(std::find(r.owned.begin(), r.owned.end(), "loader_1 1"), r.owned.end()) << "see idle";
     }},
    {"ads", 6,
     [](const frontend::SimReport& r) {
         EXPECT_GT(r.rewardedAdsWatched, 0u) << "the ads persona asks for advertisements and sits through them";
         EXPECT_FALSE(r.rewardsGranted.empty());
     }},
    {"gold", 6,
     [](const frontend::SimReport& r) {
         EXPECT_EQ(r.rewardedAdsWatched, 0u);
         EXPECT_GT(r.panels.levelUps + r.panels.looks, 0u) << "the gold buttons are tapped";
     }},
    {"idle", 12,
     [](const frontend::SimReport& r) {
         EXPECT_EQ(r.forStaff, 0u) << "idle leaves every chore hired staff cover to them";
         EXPECT_EQ(r.rewardedAdsWatched, 0u);
         // Hires first: it saves for the first loader (800) while cheaper room levels are shown,
         // and has it within 12 minutes, where plain, paying the cheapest point first, has not.
         EXPECT_NE(std::find(r.owned.begin(), r.owned.end(), "loader_1 1"), r.owned.end());
     }},
    {"sessions", 11,
     [](const frontend::SimReport& r) {
         EXPECT_EQ(r.sittings, 3u) << "5 + 5 + 1 game minutes";
         EXPECT_DOUBLE_EQ(r.breakSeconds, 2 * frontend::Persona::BreakMinutes * 60);
         EXPECT_NEAR(r.gameSeconds, 11 * 60, 0.1);
         EXPECT_GE(r.adsWatched, 3u) << "each start of the game shows its app-open ad: the game really started again";
         // What the first sitting bought is still owned at the end, and play went on from it.
         std::map<std::string, uint32_t> levels;
         for (const auto& o : r.owned) levels[o.substr(0, o.find(' '))] = static_cast<uint32_t>(std::stoul(o.substr(o.find(' ') + 1)));
         size_t later = 0;
         for (const auto& p : r.purchases) {
             EXPECT_GE(levels[p.id], p.lv) << p.id << " lv " << p.lv << " bought at " << frontend::Clock(p.time) << " was lost";
             later += p.time > 5 * 60 ? 1 : 0;
         }
         EXPECT_GT(later, 0u) << "the reopened game plays on";
         for (const auto& m : r.milestones)
             EXPECT_DOUBLE_EQ(m.calendar, m.time + (m.time > 10 * 60 ? 2 : m.time > 5 * 60 ? 1 : 0) * frontend::Persona::BreakMinutes * 60)
                 << m.what;
         ASSERT_GE(r.samples.size(), 10u) << "a sample every game minute played, across the sittings";
         for (size_t i = 1; i < r.samples.size(); ++i) EXPECT_GT(r.samples[i].time, r.samples[i - 1].time);
     }},
};

class PersonaPlay : public TestWorld, public testing::WithParamInterface<PersonaCase> {
protected:
    frontend::SimReport Play(const std::string& persona, double minutes, uint64_t seed, const std::string& profile) {
        frontend::SimOptions options;
        options.seed = seed;
        options.minutes = minutes;
        options.persona = *frontend::Persona::Named(persona);
        options.profile = profile;
        std::filesystem::create_directories(profile);
        options.reopen = [this] { RestartEngine(); };   // the process ending and starting again
        frontend::SimRunner runner(options);
        std::ostringstream out, err;
        const int code = runner.Run(out, err);
        EXPECT_EQ(code, 0) << runner.Report().ended << "\n" << err.str();
        EXPECT_EQ(err.str(), "");
        return runner.Report();
    }
};

TEST_P(PersonaPlay, PlaysAsItsPersonaSays) {
    const PersonaCase& c = GetParam();
    TempFolder temp;
    const frontend::SimReport report = Play(c.persona, c.minutes, 1, (temp / "profile").string());
    EXPECT_EQ(report.persona, c.persona);
    CheckCashKept(report);
    c.check(report);
}

INSTANTIATE_TEST_SUITE_P(Shipped, PersonaPlay, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<PersonaCase>& info) { return std::string(info.param.persona); });

// Gold on seed 3 opens region 2's bath at 25:48 while region 1's always runs short of towels: the
// autopilot once carried only to the first short point in the scene, and region 2's bathers
// waited ten minutes (the guests-progressing rule broke at 36:26).
TEST_F(PersonaPlay, ABathAlwaysShortDoesNotStarveANewerOne) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer build checks memory, not 40 minutes of play";
#endif
    TempFolder temp;
    const frontend::SimReport report = Play("gold", 40, 3, (temp / "profile").string());
    EXPECT_EQ(report.ended, "40 game minutes played");
    EXPECT_NE(std::find(report.owned.begin(), report.owned.end(), "onsen_2 1"), report.owned.end());
}

TEST_F(PersonaPlay, EveryShippedPersonaHasACase) {
    for (const auto& persona : frontend::Persona::Shipped())
        EXPECT_TRUE(std::any_of(std::begin(Cases), std::end(Cases), [&](const PersonaCase& c) { return persona.name == c.persona; }))
            << persona.name;
}

// Through the program: main closes its world and makes a new one between sittings, and the same
// seed plays the same sittings.
TEST(SimCommand, APersonaInSittingsReopensTheGameAndRepeatsUnderItsSeed) {
    TempFolder temp;
    std::vector<nlohmann::json> reports;
    for (int run = 0; run < 2; ++run) {
        const auto file = temp / fmt::format("run{}.json", run);
        const ProgramRun sim = RunBrumalo(fmt::format("sim --persona sessions --minutes 6 --seed 4 --report '{}'", file.string()));
        ASSERT_EQ(sim.code, 0) << sim.out;
        EXPECT_NE(sim.out.find("sittings: 2, closed 55:00 between them; 1:01:00 from the first start to the end"), std::string::npos)
            << sim.out;
        std::ifstream in(file);
        reports.push_back(nlohmann::json::parse(in));
        for (const char* wall : {"wallSeconds", "speedUp"}) reports.back().erase(wall);
    }
    EXPECT_EQ(reports[0], reports[1]);
    EXPECT_EQ(reports[0]["sittings"], 2);
    EXPECT_EQ(reports[0]["persona"], "sessions");
}

TEST(SimCommand, AnUnknownPersonaIsNamedWithTheShippedOnes) {
    const ProgramRun sim = RunBrumalo("sim --persona lazy --minutes 1");
    EXPECT_EQ(sim.code, 2);
    EXPECT_NE(sim.out.find("'lazy' is none of plain, gold, ads, idle, sessions"), std::string::npos) << sim.out;
}

}  // namespace
