#include "frontend/headless/HeadlessRunner.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "frontend/ExitCode.h"
#include "frontend/headless/AdWatcher.h"
#include "app/UserData.h"
#include "app/UserDataProgress.h"
#include "engine/Engine.h"
#include "engine/FloatingJoystick.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/SceneFile.h"
#include "engine/Shape.h"
#include "engine/Time.h"
#include "services/Workers.h"
#include "game/EventDefine.h"
#include "frontend/headless/BootSequence.h"
#include "frontend/headless/JoystickPilot.h"
#include "frontend/headless/PlayStop.h"
#include "frontend/headless/WorldCash.h"
#include "frontend/replay/GameInput.h"
#include "frontend/replay/Recorder.h"
#include "game/GameEnums.h"
#include "game/guests/CustomerManager.h"
#include "game/staff/Cleaner.h"
#include "game/staff/Loader.h"
#include "game/map/Area.h"
#include "game/cash/CashObject.h"
#include "game/map/MapCtrl.h"
#include "game/facilities/Onsen.h"
#include "game/facilities/Parking.h"
#include "game/player/PlayerInputCtrl.h"
#include "game/facilities/Reception.h"
#include "game/supplies/RefillByAmount.h"
#include "game/facilities/Restaurant.h"
#include "game/facilities/Room.h"
#include "game/cash/SortMoneyInContainer.h"
#include "game/facilities/WC.h"
#include "game/ui/PlayButton.h"
#include "tesk/EventDispatcher.h"

namespace frontend {

namespace {

void PrintList(std::ostream& out, const char* what, const std::vector<std::string>& names) {
    out << what << ":";
    if (names.empty()) out << " (none)";
    for (const auto& name : names) out << " " << name;
    out << "\n";
}

// What the map brought back from the saved inventory: owned areas, their open rooms, the services.
void PrintMap(std::ostream& out) {
    using namespace Halvane::Brumalo;
    auto* map = engine::Engine::Instance().ActiveScene().FindObjectOfType<MapCtrl>(true);
    if (!map) return;
    std::vector<std::string> areas, rooms, services;
    for (auto& area : map->areas) {
        if (!area || !area->gameObject().activeInHierarchy()) continue;
        areas.push_back(area->Info.id);
        for (auto& room : area->rooms)
            if (room && room->gameObject().activeInHierarchy()) rooms.push_back(room->Info.id);
    }
    for (Service service : map->servableServices) services.emplace_back(NameOf(service));
    PrintList(out, "areas", areas);
    PrintList(out, "rooms", rooms);
    PrintList(out, "services", services);
}

// Until someone is hired, the desk checks guests in only while the player stands in its zone:
// the player walks there through the joystick, as a person would, and stays.
class DeskClerk {
public:
    DeskClerk() {
        using namespace Halvane::Brumalo;
        auto& engine = engine::Engine::Instance();
        auto* player = engine.FindObjectOfType<PlayerInputCtrl>();
        auto* desk = engine.FindObjectOfType<Reception>();
        if (!player || !player->joystick || !desk || !desk->interactBoxCollider) return;
        const auto& zone = *desk->interactBoxCollider;
        pilot.emplace(*player, *player->joystick);
        pilot->GoTo(zone.transform().TransformPoint(zone.center), TimeLimit);
    }
    // Before each frame.
    void Update(std::ostream& out) {
        if (!pilot || pilot->Update() != PilotState::Failed || told) return;
        out << "player: did not reach the reception desk: " << pilot->Failure() << "\n";
        told = true;
    }

private:
    static constexpr float TimeLimit = 60;   // game seconds, the camera tour's pauses included
    std::optional<JoystickPilot> pilot;
    bool told = false;
};

// What the guests did and paid: visits from the guest manager, meals from the restaurant when it is
// open; the cash still on the facilities' piles, still lying on the floor, and picked up into the
// saved cash since the start.
void PrintVisits(std::ostream& out, uint64_t cashAtStart) {
    using namespace Halvane::Brumalo;
    auto& engine = engine::Engine::Instance();
    auto* manager = engine.FindObjectOfType<CustomerManager>(true);
    if (!manager) return;
    const auto& visits = manager->Counts();
    out << fmt::format("guests: arrived {}, checked in {}, gone home {}\n", visits.arrived, visits.checkedIn, visits.goneHome);
    const auto waiting =
        WorldCash::Of(engine.FindObjectsOfType<SortMoneyInContainer>(true), engine.FindObjectsOfType<CashObject>(true));
    const uint64_t piles = waiting.onPiles, lying = waiting.lying;
    const uint64_t now = Tesk::UserData::CurrentCash();
    const uint64_t collected = now > cashAtStart ? now - cashAtStart : 0;
    if (auto* restaurant = engine.FindObjectOfType<Restaurant>(); restaurant && restaurant->IsActiveAndEnabled()) {
        const auto& meals = restaurant->Meals();
        out << fmt::format("restaurant: {} waiters, meals ordered {}, served {}\n", restaurant->waiters.size(), meals.ordered,
                           meals.served);
    }
    out << fmt::format("cash: earned {} (on piles {}, on the floor {}, collected {}), saved {}\n", piles + lying + collected,
                       piles, lying, collected, now);
}

// What the owned baths and toilet blocks hold at the end, and how many loaders carry for them;
// nothing while none is owned.
void PrintSupplies(std::ostream& out) {
    using namespace Halvane::Brumalo;
    auto& engine = engine::Engine::Instance();
    std::vector<std::string> held;
    for (auto* bath : engine.FindObjectsOfType<Onsen>())
        if (bath->tool) held.push_back(fmt::format("{} towels {}/{}", bath->Info.id, bath->tool->RemainAmount(), bath->tool->Capacity()));
    for (auto* block : engine.FindObjectsOfType<WC>()) {
        std::string paper = block->Info.id + " paper";
        for (auto& holder : block->toiletSlots)
            if (holder) paper += fmt::format(" {}/{}", holder->RemainAmount(), holder->Capacity());
        held.push_back(paper);
    }
    if (held.empty()) return;
    const size_t loaders = engine.FindObjectsOfType<Loader>().size();
    out << "supplies: " << fmt::format("{}", fmt::join(held, ", ")) << fmt::format("; loaders {}\n", loaders);
}

// The staff and the car park, once owned: what each cleaner cleaned, how many cars went in.
void PrintStaffAndCarPark(std::ostream& out) {
    using namespace Halvane::Brumalo;
    auto& engine = engine::Engine::Instance();
    for (auto* cleaner : engine.FindObjectsOfType<Cleaner>())
        out << fmt::format("cleaner: {} at level {}, {} rooms cleaned\n", cleaner->Info.id, cleaner->Info.lv, cleaner->RoomsCleaned());
    auto* parking = engine.FindObjectOfType<Parking>();
    if (!parking) return;
    out << fmt::format("car park: {} cars let in by the {}, {} each; {} waiting\n", parking->CarsLetIn(),
                       parking->isAuto ? "guard" : "player", parking->parkingFee, parking->WaitingCars());
}

}  // namespace

int HeadlessRunner::Run(std::ostream& out, std::ostream& err) {
    if (!options.record.empty()) {
        std::string why;
        if (!Recorder::Start(options.record, "headless", options.seed, options.scene, why)) {
            err << "brumalo: --record: " << why << "\n";
            return Code(ExitCode::Output);
        }
    }
    const int code = Play(out, err);
    if (auto why = Recorder::Finish(); !why.empty()) {
        err << "brumalo: --record: " << why << "\n";
        if (code == Code(ExitCode::Ok)) return Code(ExitCode::Output);
    }
    return code;
}

int HeadlessRunner::Play(std::ostream& out, std::ostream& err) {
    auto& engine = engine::Engine::Instance();
    const float frameTime = options.frameTime > 0 ? options.frameTime : engine::Time::fixedDeltaTime();
    AdWatcher watcher;   // answers the consent form and sits through the ads, from boot on
    // The same seed plays the same run: the services' starts and fetches answer before the next frame.
    services::Workers::AnswerAtOnce(true);
    int bootFrames = 0;
    double bootSeconds = 0;
    {
        // Boot runs as in the window, undrawn: the loading screen loads the scene and fades into
        // it; --frames counts the play after it. The start is one change of the progress: the
        // seeding, what the scene restores and the points it shows are saved together.
        engine::Prefs::Transaction boot(engine::Prefs::Current());
        BootSequence::Begin(options.scene, options.seed);
        if (options.frames > 0) bootFrames = BootSequence::RunToEnd(frameTime, [&watcher] { watcher.Update(); });
        bootSeconds = engine::Time::time();
        if (options.frames > 0 && !BootSequence::Ended())
            out << fmt::format("boot: the game scene is not shown after {} frames (offline? the loading screen waits for the "
                               "internet)\n",
                               bootFrames);
        // Then the home screen's play button begins play, pressed as a player would.
        GameInput::PressPlay();
    }
    // Broken content met while playing, or progress that cannot be saved, ends the run after the frame.
    std::optional<PlayStop> stop;
    auto stopped = [&] {
        stop = StopAfterFrame();
        if (stop) err << "brumalo: " << stop->line << "\n";
        return stop.has_value();
    };
    if (stopped()) return Code(stop->code);
    PrintMap(out);
    const uint64_t cashAtStart = Tesk::UserData::CurrentCash();
    DeskClerk clerk;
    for (int i = 0; i < options.frames; ++i) {
        {
            // What the hands do (an answer tapped) is saved with the frame's own changes.
            engine::Prefs::Transaction frame(engine::Prefs::Current());
            watcher.Update();
            clerk.Update(out);
            GameInput::Step(frameTime);
        }
        if (stopped()) return Code(stop->code);
    }
    PrintVisits(out, cashAtStart);
    PrintSupplies(out);
    PrintStaffAndCarPark(out);

    out << fmt::format("frames={} game_seconds={:.2f} objects={} scene={} boot_frames={}\n", engine::Time::frameCount() - bootFrames,
                       engine::Time::time() - bootSeconds, engine.ActiveScene().ObjectCount() + engine.PersistentScene().ObjectCount(),
                       engine.ActiveScene().name, bootFrames);
    return Code(ExitCode::Ok);
}

}  // namespace frontend
