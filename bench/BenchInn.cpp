/*
 * Builds the saved games that the inn benchmarks start from, then loads one into the Inn scene and
 * steps it. A milestone's profile is made by playing the sim leg after leg and is reused once its
 * folder holds a done file. The constructor points the global preference store at a scratch copy
 * or at memory before the scene loads, and the destructor undoes the scratch copy. It creates no
 * engine of its own but works on the current instance.
 */
#include "BenchInn.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/UserData.h"
#include "app/UserDataProgress.h"
#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/SceneFile.h"
#include "engine/Time.h"
#include "frontend/headless/SimRunner.h"
#include "game/EventDefine.h"
#include "game/catalogue/GameData.h"
#include "game/player/PlayerInputCtrl.h"
#include "game/ui/PlayButton.h"
#include "tesk/EventDispatcher.h"

namespace bench {

using namespace Halvane::Brumalo;
namespace fs = std::filesystem;

namespace {

// In playing order: each leg continues from the saved game of the entry before it.
constexpr const char* Milestones[] = {"region 1", "region 2", "region 3", "whole inn"};

fs::path ScratchRoot() {
    if (fs::is_directory("/dev/shm")) return "/dev/shm";
    return fs::temp_directory_path();
}

// An empty variable counts as unset.
fs::path ProfilesRoot() {
    if (const char* set = std::getenv("BRUMALO_BENCH_PROFILES"); set && *set) return set;
    return fs::temp_directory_path() / "brumalo-bench-profiles";
}

fs::path FolderOf(const std::string& milestone) {
    std::string name = milestone;
    for (char& c : name)
        if (c == ' ') c = '-';
    return ProfilesRoot() / name;
}

// One sim run in its own engine, continuing the game saved in `folder` up to `until`.
void PlayOn(const fs::path& folder, const std::string& until) {
    engine::Engine world;
    frontend::SimOptions options;
    options.minutes = 1000;
    options.seed = 1;
    options.profile = folder.string();
    if (until != "whole inn") options.until = until;
    std::ostringstream out, err;
    if (frontend::SimRunner(options).Run(out, err) != 0)
        throw std::runtime_error("the sim making the profile for '" + until + "' failed: " + err.str());
}

}  // namespace

void CompleteTheGame() {
    auto inventory = Tesk::UserData::Inventory();
    GameData::Instance();
    // Items and areas are all entered first, then one Save at the end covers them.
    for (const auto& object : GameData::Instance()->objectsData)
        inventory.SaveItem(Tesk::ObjectData{object.id, object.type, object.MaxLevel(), 1}, false);
    for (const auto& status : GameData::Instance()->expandAreaStatuses) {
        ExpandAreaStatus open = status;
        open.status = StatusLockArea::Unlocked;
        inventory.SaveExpandAreaStatus(open, false);
    }
    inventory.Save();
}

fs::path MilestoneProfile(const std::string& milestone) {
    const fs::path wanted = FolderOf(milestone);
    if (fs::exists(wanted / "done")) return wanted;
    // The game played milestone after milestone, each saved game copied before the next leg.
    fs::path previous;
    for (const char* m : Milestones) {
        const fs::path folder = FolderOf(m);
        if (!fs::exists(folder / "done")) {
            // A folder without the marker is left from a leg that did not finish, so it is played
            // again from the previous milestone.
            fs::remove_all(folder);
            fs::create_directories(folder.parent_path());
            if (previous.empty()) fs::create_directories(folder);
            else fs::copy(previous, folder, fs::copy_options::recursive);
            // The copy brings the previous leg's marker along; left in place, it would make a
            // failed leg look finished.
            fs::remove(folder / "done");
            PlayOn(folder, m);
            std::ofstream(folder / "done") << m << "\n";
        }
        if (m == milestone) return folder;
        previous = folder;
    }
    // Reached only for a name outside Milestones, after every missing leg has been played.
    throw std::invalid_argument("no bench profile for the milestone '" + milestone + "'");
}

BenchInn::BenchInn(Start start, const fs::path& profile, bool machinery) {
    engine::Random::SetSeed(1);
    if (start == Start::Completed) {
        engine::Prefs::UseInMemory();
    } else {
        // The process id keeps benchmarks running side by side apart, but within one process only
        // one folder-backed inn can exist at a time.
        folder = ScratchRoot() / ("brumalo-bench-inn-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        if (start == Start::Profile) fs::copy(profile, folder, fs::copy_options::recursive);
        else fs::create_directories(folder);
        engine::Platform::SetProfileFolder(folder);
        engine::Prefs::OpenProfile(folder);
    }
    Tesk::UserDataProgress::Bind();
    Tesk::UserData::Inventory();   // a first start seeds the inventory and the cash
    if (start == Start::Completed) CompleteTheGame();
    engine::SceneFile::LoadScene("Inn");
    engine::Engine::Instance().Step(engine::Time::fixedDeltaTime());
    Halvane::Brumalo::UI::PressPlay();   // the home screen's play button, as a player presses it
    // The parameter hides the field of the same name, which stays at zero without a pilot.
    if (!machinery) return;
    auto* player = engine::Engine::Instance().FindObjectOfType<PlayerInputCtrl>();
    pilot.emplace(*player, *player->joystick, frontend::Autopilot::Say{});
    rules.emplace();
}

BenchInn::~BenchInn() {
    rules.reset();
    pilot.reset();
    if (folder.empty()) return;
    // The store is closed before its folder is deleted, and the error code keeps a failed removal
    // from throwing out of the destructor.
    engine::Prefs::CloseCurrent();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

void BenchInn::Play() {
    if (!pilot) {
        engine::Engine::Instance().Step(engine::Time::fixedDeltaTime());
        return;
    }
    const auto begin = std::chrono::steady_clock::now();
    pilot->Update();
    const auto stepped = std::chrono::steady_clock::now();
    engine::Engine::Instance().Step(engine::Time::fixedDeltaTime());
    const auto checked = std::chrono::steady_clock::now();
    rules->Check();
    // Leaves out the engine step: 30 µs of autopilot, 400 µs of step and 20 µs of checks add 50
    // µs.
    machinery += (stepped - begin) + (std::chrono::steady_clock::now() - checked);
}

void BenchInn::PlaySeconds(double seconds) {
    // Rounds up to whole steps: 0.05 s at a step of 0.02 s plays three.
    for (double t = 0; t < seconds; t += engine::Time::fixedDeltaTime()) Play();
}

const std::string& BenchInn::Broken() const { return rules ? rules->Broken() : none; }

}  // namespace bench
