/*
 * Starts the game and tells when its start is over. Begin sets up the random seed, the saved
 * progress and the services, in that order, then picks the scene to load or builds a sandbox.
 * After it, frames have to be stepped, by RunToEnd or by the caller, until Ended is true.
 */
#include "frontend/headless/BootSequence.h"

#include <filesystem>

#include <fmt/format.h>

#include "app/UserData.h"
#include "app/UserDataProgress.h"
#include "app/boot/Bootstrap.h"
#include "app/boot/InternetChecking.h"
#include "app/boot/Transition.h"
#include "engine/CameraRig.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/SceneFile.h"
#include "engine/SceneList.h"
#include "engine/Shape.h"
#include "frontend/replay/GameInput.h"
#include "game/world/Tags.h"

namespace frontend {

namespace {
bool SceneExists(const std::string& name) { return !name.empty() && std::filesystem::is_regular_file(engine::SceneFile::ScenePath(name)); }
}  // namespace

void BootSequence::Begin(const std::string& scene, uint64_t seed) {
    // The seed is set before anything else so that random numbers drawn during the setup below
    // follow it too.
    engine::Random::SetSeed(seed);
    Tesk::UserDataProgress::Bind();
    Tesk::UserData::Inventory();
    Tesk::Bootstrap::OnBeforeFirstScene();
    Tesk::InternetChecking::Instance()->Preload();
    // Must come before the NameAt calls, so that index 1 already gives the named scene.
    if (!scene.empty()) engine::SceneList::SetScene(1, scene);
    const std::string loading = engine::SceneList::NameAt(0), game = engine::SceneList::NameAt(1);
    // A named scene goes through the loading screen even if its own file is missing. With no name,
    // both files must exist; otherwise the sandbox is built.
    if (SceneExists(loading) && (SceneExists(game) || !scene.empty())) engine::SceneFile::LoadScene(loading);
    else if (!scene.empty()) engine::SceneFile::LoadScene(scene);   // says the scene is not there
    else BuildSandbox();
}

bool BootSequence::Ended() {
    if (engine::SceneList::ActiveBuildIndex() == 0) return false;
    auto* mask = Tesk::Transition::Initialized() ? Tesk::Transition::Instance() : nullptr;
    // The mask must be neither showing nor fading. If no Transition was ever created there is
    // nothing to wait for.
    return !mask || (!mask->IsShowing() && mask->fadeState == Tesk::Transition::FadeState::None);
}

int BootSequence::RunToEnd(float frameTime, const std::function<void()>& beforeFrame) {
    // Ended is tested after the step, so at least one frame runs. A boot that ends on the very
    // last allowed frame also returns FrameLimit; only Ended tells the two cases apart.
    for (int frames = 0; frames < FrameLimit; ++frames) {
        if (beforeFrame) beforeFrame();
        GameInput::Step(frameTime);
        if (Ended()) return frames + 1;
    }
    return FrameLimit;
}

void BootSequence::BuildSandbox() {
    engine::Engine::Instance().NewScene("Sandbox", [](engine::Scene& scene) {
        auto* floor = scene.CreateObject("Floor");
        auto* shape = floor->AddComponent<engine::Shape>();
        shape->size = {20, 0.1f, 20};
        // Half the 0.1 thickness down, which puts the walkable top at height 0. The player's
        // capsule, 1.8 tall and centred at 0.9, stands on it.
        shape->center = {0, -0.05f, 0};
        shape->color = {0.72f, 0.54f, 0.35f, 1};
        shape->walkable = true;
        for (int i = 0; i < 4; ++i) {
            auto* block = scene.CreateObject(fmt::format("Block{}", i));
            // Places the blocks at x = -6, -2, 2 and 6.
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
