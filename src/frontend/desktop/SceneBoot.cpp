#include "frontend/desktop/SceneBoot.h"

#include <filesystem>

#include <fmt/format.h>

#include "app/BootStandIn.h"
#include "app/UserData.h"
#include "app/UserDataProgress.h"
#include "engine/CameraRig.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/SceneFile.h"
#include "engine/Shape.h"
#include "game/EventDefine.h"
#include "game/world/Tags.h"
#include "tesk/EventDispatcher.h"

namespace frontend {

void SceneBoot::Start(const std::string& name, uint64_t seed, float frameTime) {
    engine::Random::SetSeed(seed);
    // The start is one change of the progress: a first start's seeding, what the scene restores
    // and the points it shows are saved in one commit.
    engine::Prefs::Transaction boot(engine::Prefs::Current());
    Tesk::UserDataProgress::Bind();
    Tesk::UserData::Inventory();
    Tesk::BootStandIn::BeforeScene();
    std::string scene = name;
    if (scene.empty() && std::filesystem::is_regular_file(engine::SceneFile::ScenePath("Inn"))) scene = "Inn";
    if (scene.empty()) BuildSandbox();
    else engine::SceneFile::LoadScene(scene);
    engine::Engine::Instance().Step(frameTime);
    Tesk::BootStandIn::SceneLoaded();
    // The window opens on the home screen: play begins when its play button is pressed.
}

void SceneBoot::BuildSandbox() {
    engine::Engine::Instance().NewScene("Sandbox", [](engine::Scene& scene) {
        auto* floor = scene.CreateObject("Floor");
        auto* shape = floor->AddComponent<engine::Shape>();
        shape->size = {20, 0.1f, 20};
        shape->center = {0, -0.05f, 0};
        shape->color = {0.72f, 0.54f, 0.35f, 1};
        shape->walkable = true;
        for (int i = 0; i < 4; ++i) {
            auto* block = scene.CreateObject(fmt::format("Block{}", i));
            block->transform().SetLocalPosition({-6.0f + 4.0f * i, 0.5f, 3});
            auto* s = block->AddComponent<engine::Shape>();
            s->obstacle = true;
            s->color = {0.94f, 0.9f, 0.82f, 1};
        }
        auto* player = scene.CreateObject("Player");
        player->tag = Halvane::Brumalo::Tags::Player;
        auto* body = player->AddComponent<engine::Shape>();
        body->kind = engine::ShapeKind::Capsule;
        body->size = {0.7f, 1.8f, 0.7f};
        body->center = {0, 0.9f, 0};
        body->color = {0.16f, 0.21f, 0.58f, 1};
        auto* rig = scene.CreateObject("Camera")->AddComponent<engine::CameraRig>();
        rig->target = &player->transform();
        rig->offset = {0, 11, -9.5f};
        rig->rotation = {50, 0, 0};
    });
}

}  // namespace frontend
