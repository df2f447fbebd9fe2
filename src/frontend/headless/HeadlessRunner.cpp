#include "frontend/headless/HeadlessRunner.h"

#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "frontend/ExitCode.h"
#include "app/UserData.h"
#include "app/UserDataProgress.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/SceneFile.h"
#include "engine/Shape.h"
#include "engine/Time.h"
#include "game/EventDefine.h"
#include "game/GameEnums.h"
#include "game/world/Area.h"
#include "game/world/MapCtrl.h"
#include "game/world/Room.h"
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

}  // namespace

void HeadlessRunner::BuildSandbox() {
    // A floor with a few blocks: enough to step the loop before the inn is authored.
    engine::Engine::Instance().NewScene("Sandbox", [](engine::Scene& scene) {
        auto* floor = scene.CreateObject("Floor");
        auto* shape = floor->AddComponent<engine::Shape>();
        shape->size = {20, 0.1f, 20};
        shape->walkable = true;
        for (int i = 0; i < 4; ++i) {
            auto* block = scene.CreateObject(fmt::format("Block{}", i));
            block->transform().localPosition = {-6.0f + 4.0f * i, 0.5f, 3};
            block->AddComponent<engine::Shape>()->obstacle = true;
        }
    });
}

int HeadlessRunner::Run(std::ostream& out) {
    engine::Random::SetSeed(options.seed);
    // Saved progress before any scene reads it; a first start seeds the inventory and the cash.
    Tesk::UserDataProgress::Bind();
    Tesk::UserData::Inventory();
    std::string scene = options.scene;
    if (scene.empty() && std::filesystem::is_regular_file(engine::SceneFile::ScenePath("Inn"))) scene = "Inn";
    if (scene.empty()) BuildSandbox();
    else engine::SceneFile::LoadScene(scene);

    auto& engine = engine::Engine::Instance();
    // The first frame loads the scene and runs its starts; then play begins, which the home
    // screen will announce once it exists.
    if (options.frames > 0) engine.Step(options.frameTime);
    Tesk::EventDispatcher::Instance()->Dispatch<Halvane::Brumalo::EventDefine::OnStartGame>();
    PrintMap(out);
    for (int i = 1; i < options.frames; ++i) engine.Step(options.frameTime);

    out << fmt::format("frames={} game_seconds={:.2f} objects={} scene={}\n", engine::Time::frameCount(),
                       engine::Time::time(), engine.ActiveScene().ObjectCount() + engine.PersistentScene().ObjectCount(),
                       engine.ActiveScene().name);
    return Code(ExitCode::Ok);
}

}  // namespace frontend
