/*
 * Builds the player's scene by hand and wires its parts into PlayerInputCtrl, so that tests can
 * drive it through the joystick and read the outcome from the body, cameras and animator. A test
 * adds its own volumes after SetUp, calls StartGame, then alternates stick input with Steps or
 * StepSeconds. Simulated time moves forward in those stepping helpers, so new input shows its
 * effect after the next step.
 */
#pragma once
// A headless player character with its joystick, cameras, wall sensors, a carried stack and the
// in-game panel, stepped one physics step per frame.
#include <cmath>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/Animator.h"
#include "engine/Body.h"
#include "engine/BoxCollider.h"
#include "engine/CameraRig.h"
#include "engine/FloatingJoystick.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "game/EventDefine.h"
#include "game/ui/BoosterClock.h"
#include "game/ui/IngamePanel.h"
#include "game/player/CollisionSide.h"
#include "game/player/PlayerInputCtrl.h"
#include "game/supplies/RefillCollectable.h"
#include "game/supplies/RefillCollector.h"
#include "game/world/Tags.h"
#include "tesk/EventDispatcher.h"

class PlayerWorld : public TestWorld {
protected:
    static constexpr float Step = 0.02f;     // one physics step per frame
    // Distance from the character's centre to a sensor's centre. With the sensor 0.2 m deep it
    // covers 0.4 to 0.6 m, clear of the body box, which ends at 0.3 m.
    static constexpr float SensorReach = 0.5f;

    // Fields are assigned after the components are added, which works because the player's start
    // waits for the first step. Stepping the world before the last assignment would start it half
    // wired.
    void SetUp() override {
        stick = Make("joystick")->AddComponent<engine::FloatingJoystick>();
        overviewCam = Make("outRoomCam")->AddComponent<engine::CameraRig>();
        roomCam = Make("inRoomCam")->AddComponent<engine::CameraRig>();
        // Leaves the overview as the one enabled player camera, matching a character that begins
        // outside.
        roomCam->SetEnabled(false);
        panel = Make("ingame")->AddComponent<Halvane::Brumalo::IngamePanel>();
        auto* clockObject = Make("clock", &panel->gameObject());
        clockObject->SetActive(false);
        clock = clockObject->AddComponent<Halvane::Brumalo::BoosterClock>();
        panel->boosterClock = clock;

        character = Make("player");
        character->tag = Halvane::Brumalo::Tags::Player;
        body = character->AddComponent<engine::Body>();
        auto* box = character->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        // Tests depend on the 0.3 m half depth: it decides how far the character walks before it
        // touches a volume.
        box->size = {0.6f, 1, 0.6f};
        animator = character->AddComponent<engine::Animator>();
        model = Make("model", character);
        dust = Make("dust", character);
        dust->SetActive(false);
        transport = Make("transport", character);
        transport->SetActive(false);
        collector = Make("hand", character)->AddComponent<Halvane::Brumalo::RefillCollector>();

        player = character->AddComponent<Halvane::Brumalo::PlayerInputCtrl>();
        player->model = model;
        player->body = body;
        player->joystick = stick;
        player->animator = animator;
        player->dust = dust;
        player->inRoomCam = roomCam;
        player->outRoomCam = overviewCam;
        player->boxCollider = box;
        player->transport = transport;
        // The sensors become children of the character, so it must exist by now, and they move
        // along with it.
        player->rightSide = Sensor("right", {SensorReach, 0, 0});
        player->leftSide = Sensor("left", {-SensorReach, 0, 0});
        player->forwardSide = Sensor("forward", {0, 0, SensorReach});
        player->backSide = Sensor("back", {0, 0, -SensorReach});
    }

    // A wall sensor with its own kinematic body, as the scene sets them up.
    Halvane::Brumalo::CollisionSide* Sensor(const std::string& name, engine::Vector3 at) {
        auto* o = Make(name, character);
        o->transform().SetLocalPosition(at);
        o->AddComponent<engine::Body>()->isKinematic = true;
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = {0.2f, 1, 0.2f};
        return o->AddComponent<Halvane::Brumalo::CollisionSide>();
    }

    // A trigger volume tagged "Wall" of the given size centred at `at`.
    engine::SceneObject* Wall(const std::string& name, engine::Vector3 at, engine::Vector3 size) {
        auto* o = Make(name);
        o->tag = Halvane::Brumalo::Tags::Wall;
        o->transform().SetLocalPosition(at);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = size;
        return o;
    }

    void Steps(int n = 1) {
        for (int i = 0; i < n; ++i) World().Step(Step);
    }
    // Rounds because the float quotient can land just under a whole number, where truncation would
    // lose a step. 3.5 s gives 175 steps; anything below 0.01 s gives none.
    void StepSeconds(float seconds) { Steps(static_cast<int>(std::lround(seconds / Step))); }

    // The first step runs the player's start; then play begins.
    void StartGame() {
        Steps(1);
        Tesk::EventDispatcher::Instance()->Dispatch<Halvane::Brumalo::EventDefine::OnStartGame>();
    }

    // Puts the item straight into the collector's list, with no pick-up and no step, so the player
    // is carrying from the next step on.
    void Carry() {
        auto* item = Make("towel")->AddComponent<Halvane::Brumalo::RefillCollectable>();
        collector->collecteds.emplace_back(item);
    }

    engine::Vector3 Position() const { return character->transform().position(); }
    const std::string& State() const { return animator->CurrentState(); }

    // Plain pointers into the current scene. After RestartEngine they are stale until SetUp fills
    // them again, so a test that loops over cases must call both.
    engine::FloatingJoystick* stick = nullptr;
    engine::CameraRig* overviewCam = nullptr;
    engine::CameraRig* roomCam = nullptr;
    Halvane::Brumalo::IngamePanel* panel = nullptr;
    Halvane::Brumalo::BoosterClock* clock = nullptr;
    engine::SceneObject* character = nullptr;
    engine::Body* body = nullptr;
    engine::Animator* animator = nullptr;
    engine::SceneObject* model = nullptr;
    engine::SceneObject* dust = nullptr;
    engine::SceneObject* transport = nullptr;
    Halvane::Brumalo::RefillCollector* collector = nullptr;
    Halvane::Brumalo::PlayerInputCtrl* player = nullptr;
};

// Checks each axis by itself, so a failure names the one that is off. The tolerance is absolute
// and absorbs float rounding in turned vectors.
inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
