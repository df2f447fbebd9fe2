// A short game of the shipped inn, played by the autopilot, killed at every write boundary of its
// store (each write and each sync of the store and its log, the way a kill or a power cut meets
// them), then started again from what the kill left. Every such profile must be one the game
// committed whole: cash + what was paid into points = the cash that came in; an owned object is
// fully paid; a level's reward is in the cash and the level fits the sakura; the sakura of the
// owned objects was given; nothing is unreadable, and the game plays on from it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/SavedEntries.h"
#include "app/UserData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/TempFolder.h"
#include "engine/VfsProbe.h"
#include "frontend/sim/SimRunner.h"
#include "game/EventDefine.h"
#include "game/catalogue/GameData.h"
#include "tesk/EventDispatcher.h"

namespace {

namespace fs = std::filesystem;
using namespace Halvane::Brumalo;
using Tesk::UserData;

constexpr uint64_t Seed = 1;
constexpr double Minutes = 1.5;   // the first points, a room's look chosen, a level-up and its reward
constexpr int Parallel = 8;

// Cash that came in and went out, as the game announced it.
struct Ledger {
    uint64_t collected = 0, paid = 0, granted = 0, spent = 0;
    void OnCollected(const EventDefine::OnCashCollected& e) { collected += e.amount; }
    void OnPaid(const EventDefine::OnCashPaid& e) { paid += e.amount; }
    void OnGranted(const EventDefine::OnCashGranted& e) { granted += e.amount; }   // panels, money boosters
    void OnSpent(const EventDefine::OnCashSpent& e) { spent += e.amount; }         // boosters bought
};

// Every saved entry of the progress, the way the game reads it: what two profiles must share to be
// the same. What outside services answer is left out: the analytics' counters (stamped with the
// wall clock's date), the consent and the push token (made from each profile's own device id),
// all written when their service answers, off the game's clock.
std::string Digest() {
    std::string digest;
    for (const auto& entry : Tesk::SavedEntries::ReadAll()) {
        if (UserData::TagOf(entry.key) == 0 || entry.key == "GDPR" || entry.key == "FCMToken") continue;
        digest += entry.key + "\t" + entry.type + "\t" + entry.value + "\n";
    }
    return digest;
}

// One state the game committed, with the cash announced up to it.
struct Committed {
    uint64_t collected = 0, paid = 0, granted = 0, spent = 0;
    std::string digest;
};

// The child: plays the game in `profile` through the probe. With `exitAt` it ends there as if
// killed; with a `log` it writes, whenever the store has committed, the cash so far and the digest.
[[noreturn]] void Play(const fs::path& profile, int64_t exitAt, const fs::path& log) {
    int code = 0;
    try {
        engine::Engine world;
        engine::LogCapture quiet;
        VfsProbe::Scope probe;
        probe->exitAt = exitAt;
        Ledger ledger;
        bool listening = false;
        uint64_t commits = 0;
        std::ofstream out;
        if (!log.empty()) out.open(log);
        frontend::SimOptions options;
        options.seed = Seed;
        options.minutes = Minutes;
        options.profile = profile.string();
        options.watch = [&] {
            if (!listening) {
                Tesk::EventDispatcher::Instance()->AddListener(&ledger, &Ledger::OnCollected);
                Tesk::EventDispatcher::Instance()->AddListener(&ledger, &Ledger::OnPaid);
                Tesk::EventDispatcher::Instance()->AddListener(&ledger, &Ledger::OnGranted);
                Tesk::EventDispatcher::Instance()->AddListener(&ledger, &Ledger::OnSpent);
                listening = true;
            }
            auto& store = engine::Prefs::Current();
            if (log.empty() || store.Commits() == commits) return;
            commits = store.Commits();
            auto digest = Digest();
            std::replace(digest.begin(), digest.end(), '\n', '\x1f');
            out << ledger.collected << ' ' << ledger.paid << ' ' << ledger.granted << ' ' << ledger.spent << ' ' << digest << '\n';
        };
        std::ostringstream sink;
        code = frontend::SimRunner(options).Run(sink, sink);
        if (!log.empty()) out << "boundaries " << probe->Boundaries() << '\n';
    } catch (...) {
        code = 99;
    }
    _exit(code);
}

pid_t Start(const fs::path& profile, int64_t exitAt, const fs::path& log = {}) {
    fs::create_directories(profile);
    pid_t child = fork();
    if (child == 0) Play(profile, exitAt, log);
    return child;
}

int Wait(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

uint64_t Price(GameData& data, const std::string& id, uint32_t lv) {
    const auto* level = data.GetObject(id, lv);
    return level ? level->unlockCost : 0;
}

// What the saved state holds against what came in: empty when it is whole, else what is wrong.
std::string Broken(const Committed& at) {
    auto& data = *GameData::Instance();
    const auto inventory = UserData::Inventory();
    std::map<std::string, uint32_t> seeded;
    for (const auto& item : data.defaultUnlocked) seeded[item.id] = item.lv;

    uint64_t paidIn = 0;
    uint32_t sakuraGiven = 0;
    for (const auto& item : inventory.unlocked) {
        const uint32_t from = seeded.count(item.id) ? seeded[item.id] : 0;
        for (uint32_t lv = from + 1; lv <= item.lv; ++lv) paidIn += Price(data, item.id, lv);
        if (from == 0 && item.type == ObjectType::Toilet) sakuraGiven += 4;
        if (from == 0 && item.type == ObjectType::Room) sakuraGiven += 2;
        if (item.type == ObjectType::Room)
            for (uint32_t lv = std::max(from, 1u); lv < item.lv; ++lv) sakuraGiven += 2 * lv + 1;   // the free looks' award
        for (const auto& owed : inventory.upgradingObjects)
            if (owed.id == item.id && owed.lv <= item.lv)
                return fmt::format("{} is owned at level {} but level {} still owes {}", item.id, item.lv, owed.lv, owed.remainCost);
    }
    for (const auto& choice : inventory.pendingChoices) paidIn += Price(data, choice.id, choice.lv);
    for (const auto& owed : inventory.upgradingObjects) {
        const uint64_t price = Price(data, owed.id, owed.lv);
        if (owed.remainCost > price) return fmt::format("{} level {} owes {}, more than its price {}", owed.id, owed.lv, owed.remainCost, price);
        paidIn += price - owed.remainCost;
    }
    if (paidIn != at.paid) return fmt::format("the points hold {} paid, but {} was taken from the cash", paidIn, at.paid);

    const uint32_t level = UserData::CurrentSakuraLevel(), sakura = UserData::CurrentSakura();
    uint64_t rewards = 0;
    uint32_t fits = 1;
    for (const auto& row : data.levelSakuraRate) {
        if (row.level >= 2 && row.level <= level) rewards += row.reward;
        if (row.level >= 2 && sakura >= row.point) fits = std::max(fits, row.level);
    }
    if (level != fits) return fmt::format("inn level {} with {} sakura, which make level {}", level, sakura, fits);
    // Points still flying to the display when the game ended land at its next start.
    const uint32_t onTheWay = UserData::SakuraOnTheWay();
    if (sakura + onTheWay < sakuraGiven)
        return fmt::format("{} sakura and {} on the way, but the owned objects gave {}", sakura, onTheWay, sakuraGiven);
    const uint64_t cash = UserData::CurrentCash();
    const uint64_t expected = UserData::FirstInstallCash + at.collected + rewards + at.granted - at.paid - at.spent;
    if (cash != expected)
        return fmt::format("cash {}, but {} + collected {} + level rewards {} + granted {} - paid {} - spent {} = {}", cash,
                           UserData::FirstInstallCash, at.collected, rewards, at.granted, at.paid, at.spent, expected);
    return "";
}

// A child: kills a game at boundary `at` in `profile` (a grandchild), starts again from what it
// left and writes each problem found into `said` on a line of its own.
[[noreturn]] void CheckKillAt(int64_t at, const fs::path& profile, const fs::path& said,
                              const std::vector<Committed>& committed) {
    std::ofstream out(said);
    auto problem = [&](const std::string& text) {
        std::string line = text;
        std::replace(line.begin(), line.end(), '\n', ' ');
        out << line << '\n';
    };
    try {
        if (int status = Wait(Start(profile, at)); status != VfsProbe::KilledStatus) {
            problem(fmt::format("the game ended with {} before it was killed", status));
            _exit(0);
        }
        {
            engine::Engine world;
            engine::LogCapture log;
            auto& store = engine::Prefs::OpenProfile(profile);
            if (store.MovedAside()) problem("the store was set aside as broken");
            if (auto unreadable = Tesk::SavedEntries::Unreadable(Tesk::SavedEntries::ReadAll()); !unreadable.empty())
                problem(Tesk::SavedEntries::Names(unreadable) + " cannot be used");
            if (!UserData::HasKey(UserData::InventoryKey)) {
                // Killed before the start's one commit: nothing was saved, nothing is lost.
                if (!store.Keys().empty()) problem("entries saved without the inventory");
            } else {
                const auto digest = Digest();
                auto same = std::find_if(committed.begin(), committed.end(), [&](const Committed& c) { return c.digest == digest; });
                if (same == committed.end()) problem("a state the game never committed: " + digest);
                else if (auto broken = Broken(*same); !broken.empty()) problem(broken);
            }
            engine::Prefs::CloseCurrent();
        }
        // The game plays on from it, keeping its rules.
        engine::Engine world;
        engine::LogCapture log;
        frontend::SimOptions options;
        options.seed = Seed;
        options.minutes = 0.1;
        options.profile = profile.string();
        std::ostringstream sink, err;
        if (int code = frontend::SimRunner(options).Run(sink, err); code != 0)
            problem(fmt::format("the game started again ends with {}: {}", code, err.str()));
    } catch (const std::exception& e) {
        problem(std::string("the check raised: ") + e.what());
    }
    out.close();
    _exit(0);
}

class KillAtEveryWrite : public ::testing::Test {
protected:
    TempFolder temp;
};

}  // namespace

TEST_F(KillAtEveryWrite, EveryKilledGameStartsAgainFromAWholeCommit) {
    // The whole game once, noting every committed state and the number of write boundaries.
    const fs::path log = temp / "commits.log";
    ASSERT_EQ(Wait(Start(temp / "reference", 0, log)), 0) << "the uninterrupted game did not end well";
    std::vector<Committed> committed;
    int64_t boundaries = 0;
    {
        std::ifstream in(log);
        std::string line;
        while (std::getline(in, line)) {
            if (line.starts_with("boundaries ")) {
                boundaries = std::stoll(line.substr(11));
                continue;
            }
            std::istringstream fields(line);
            Committed c;
            fields >> c.collected >> c.paid >> c.granted >> c.spent;
            fields.get();
            std::getline(fields, c.digest);
            std::replace(c.digest.begin(), c.digest.end(), '\x1f', '\n');
            committed.push_back(std::move(c));
        }
    }
    ASSERT_GT(committed.size(), 10u);
    ASSERT_GT(committed.back().paid, 0u) << "the game paid into no point";
    ASSERT_GT(boundaries, 0);

    // Each boundary once, in child processes side by side: a game killed there, then a start from
    // what it left, whose problems come back in a file of their own.
    std::vector<std::pair<int64_t, pid_t>> running;
    int64_t next = 1;
    std::vector<std::string> problems;
    while (next <= boundaries || !running.empty()) {
        while (next <= boundaries && running.size() < Parallel) {
            const int64_t at = next++;
            pid_t checker = fork();
            if (checker == 0) CheckKillAt(at, temp / fmt::format("kill-{}", at), temp / fmt::format("problems-{}", at), committed);
            running.emplace_back(at, checker);
        }
        auto [at, checker] = running.front();
        running.erase(running.begin());
        if (int status = Wait(checker); status != 0) problems.push_back(fmt::format("boundary {}: the check ended with {}", at, status));
        std::ifstream said(temp / fmt::format("problems-{}", at));
        for (std::string line; std::getline(said, line);)
            if (!line.empty()) problems.push_back(fmt::format("boundary {}: {}", at, line));
        fs::remove_all(temp / fmt::format("kill-{}", at));
    }
    for (const auto& problem : problems) ADD_FAILURE() << problem;
    RecordProperty("write_boundaries", static_cast<int>(boundaries));
    std::cout << "[ KILLED   ] at each of " << boundaries << " write boundaries, " << committed.size() << " commits\n";
}
