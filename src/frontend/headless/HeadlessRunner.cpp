#include "frontend/headless/HeadlessRunner.h"

#include <filesystem>

#include <fmt/format.h>

#include "app/UserData.h"
#include "app/UserDataProgress.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/SceneFile.h"
#include "engine/Shape.h"
#include "engine/Time.h"
#include "game/EventDefine.h"
#include "tesk/EventDispatcher.h"

namespace frontend {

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
    for (int i = 1; i < options.frames; ++i) engine.Step(options.frameTime);

    out << fmt::format("frames={} game_seconds={:.2f} objects={} scene={}\n", engine::Time::frameCount(),
                       engine::Time::time(), engine.ActiveScene().ObjectCount() + engine.PersistentScene().ObjectCount(),
                       engine.ActiveScene().name);
    return 0;
}

}  // namespace frontend
