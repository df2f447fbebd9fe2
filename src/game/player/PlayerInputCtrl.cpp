/*
 * Turns joystick input into the character's velocity, facing and animation, and frames the camera
 * for rooms. Each physics step rotates the input by viewSide, scales it by moveSpeed, lets the
 * wall sensors cancel blocked parts and writes the result to the body. Trigger messages change
 * viewSide and the cameras, while the transport booster changes moveSpeed, so both act on the next
 * step through shared fields. Nothing moves until OnStartGame has arrived, or both flags have been
 * set through their setters.
 */
#include "game/player/PlayerInputCtrl.h"

#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/FieldBinder.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/EventDefine.h"
#include "game/ui/IngamePanel.h"
#include "game/supplies/RefillCollector.h"
#include "game/facilities/Room.h"
#include "game/world/Tags.h"
#include "game/facilities/WC.h"
#include "tesk/EventDispatcherExtension.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(PlayerInputCtrl);

using engine::Quaternion;
using engine::Vector3;

namespace {

// Room camera framing by the side the room faces.
struct RoomView {
    Vector3 offset;
    Vector3 rotation;
};
constexpr RoomView LeftRoomView{{3.95f, 6.5f, -3.95f}, {50, -45, 0}};
constexpr RoomView RightRoomView{{-3.95f, 6.5f, -3.95f}, {50, 45, 0}};

}  // namespace

void PlayerInputCtrl::Bind(engine::FieldBinder& b) {
    b.Field("model", model);
    b.Field("body", body);
    b.Field("moveSpeed", moveSpeed);
    b.Field("joystick", joystick);
    b.Field("animator", animator);
    b.Field("dust", dust);
    b.Field("inRoomCam", inRoomCam);
    b.Field("outRoomCam", outRoomCam);
    b.Field("boxCollider", boxCollider);
    b.Field("transport", transport);
    b.Field("rightSide", rightSide);
    b.Field("leftSide", leftSide);
    b.Field("forwardSide", forwardSide);
    b.Field("backSide", backSide);
}

void PlayerInputCtrl::OnStart() {
    Tesk::EventDispatcherExtension::AddListener<EventDefine::OnStartGame>(this, &PlayerInputCtrl::OnStartGame);
    myCollector = GetComponentInChildren<RefillCollector>(true);
    if (!body) body = GetComponent<engine::Body>();
    if (!animator) animator = GetComponentInChildren<engine::Animator>(true);
    // Without a parent the dust no longer follows the character, so PuffDust has to place it for
    // each puff.
    if (dust) dust->transform().SetParent(nullptr, true);
    counter = 0;
    viewSide = Side::Ahead;
    // Captured once as the baseline: SpeedUp multiplies it, and OnFixedUpdate compares against it
    // to tell walking from riding.
    initSpeed = moveSpeed;
}

void PlayerInputCtrl::OnStartGame() {
    moveable = true;
    running = true;
}

void PlayerInputCtrl::SetMoveable(bool value) {
    moveable = value;
    if (value) return;
    // OnFixedUpdate returns early while movement is off, so the last direction and velocity would
    // otherwise persist; clearing direction also makes IsMoving report false.
    direction = Vector3::Zero();
    if (body) body->velocity = Vector3::Zero();
}

bool PlayerInputCtrl::IsCarrying() const { return myCollector && myCollector->CollectedTotal() >= 1; }

void PlayerInputCtrl::OnFixedUpdate() {
    if (!running || !moveable) return;
    const float step = engine::Time::fixedDeltaTime();

    const Vector3 input{joystick ? joystick->Horizontal() : 0.0f, 0, joystick ? joystick->Vertical() : 0.0f};
    switch (viewSide) {
        case Side::Ahead: direction = input; break;
        // Turns the stick by the room camera's yaw, so pushing it up walks away from the viewer:
        // at -45 degrees, input (0, 0, 1) becomes about (-0.71, 0, 0.71).
        case Side::Left: direction = Quaternion::AngleAxis(-45, Vector3::Up()) * input; break;
        case Side::Right: direction = Quaternion::AngleAxis(45, Vector3::Up()) * input; break;
    }
    direction.y = 0;

    Animate(moveSpeed == initSpeed);

    // The step length is part of the speed: with a 0.02 s step and a moveSpeed of 1, a direction
    // of length 1 gives a velocity of length 2.
    Vector3 v = direction * (moveSpeed * 100 * step);

    if (IsMoving()) {
        // Taking x before z measures the heading from +z, so motion along +x gives 90 degrees. It
        // uses the velocity before StopAtWalls, so the figure still faces a wall it pushes
        // against.
        const float angle = std::atan2(v.x, v.z) * engine::Rad2Deg;
        if (model) model->transform().SetLocalEulerAngles({0, angle, 0});
        if (transport && transport->activeSelf()) transport->transform().SetEulerAngles({0, angle, 0});
    }

    if (body) body->velocity = StopAtWalls(v);
}

void PlayerInputCtrl::Animate(bool normalSpeed) {
    const bool carrying = IsCarrying();
    if (IsMoving()) {
        if (carrying) Play(normalSpeed ? "GoGrab" : "Grab");
        else Play(normalSpeed ? "Running" : "StandOnTransport");
        // The counter is kept while standing, so short walks add up towards the next puff.
        counter += engine::Time::fixedDeltaTime();
        if (counter > DustInterval) {
            counter = 0;
            PuffDust();
        }
    } else {
        if (carrying) Play("Grab");
        else Play(normalSpeed ? "Idle" : "StandOnTransport");
        if (dust) dust->SetActive(false);
    }
}

void PlayerInputCtrl::PuffDust() {
    if (!dust) return;
    dust->transform().SetPosition(transform().position());
    dust->SetActive(true);
    engine::Ref<engine::SceneObject> puff = dust;
    Invoke("HideDust", DustInterval, [puff] {
        if (puff) puff->SetActive(false);
    });
}

// Every touching sensor drops the part of the motion that would push into its wall, so a corner
// stops both parts.
Vector3 PlayerInputCtrl::StopAtWalls(Vector3 v) const {
    auto touching = [](const engine::Ref<CollisionSide>& side) { return side && side->isColliding; };
    // Only the component towards the wall is dropped, so the character slides along it: (3, 0, 2)
    // against a right wall becomes (0, 0, 2).
    if (touching(rightSide) && v.x > 0) v.x = 0;
    if (touching(leftSide) && v.x < 0) v.x = 0;
    if (touching(forwardSide) && v.z > 0) v.z = 0;
    if (touching(backSide) && v.z < 0) v.z = 0;
    return v;
}

// Remaining time adds up but speed does not stack, because the factor is always computed from
// initSpeed. With initSpeed 4, speed 0.5 and time 2, moveSpeed becomes 6 and 120 seconds are
// added.
void PlayerInputCtrl::SpeedUp(float speed, float time) {
    const float seconds = time * 60;
    usingRemainTime += seconds;
    if (auto* panel = engine::Engine::Instance().FindObjectOfType<IngamePanel>(true)) panel->ShowClock(seconds);

    moveSpeed = (speed + 1) * initSpeed;
    Play("StandOnTransport");
    if (transport) transport->SetActive(true);

    // A running countdown reads the enlarged total itself; a second routine would subtract each
    // frame's time twice.
    if (!IsRoutineRunning(countdown)) countdown = StartRoutine(CountDownTransport());
}

engine::Routine PlayerInputCtrl::CountDownTransport() {
    while (true) {
        co_await engine::EndOfFrame();
        usingRemainTime -= engine::Time::deltaTime();
        if (usingRemainTime <= 0) break;
    }
    moveSpeed = initSpeed;
    Play("Running");
    if (transport) transport->SetActive(false);
}

void PlayerInputCtrl::EnableInteract() {
    if (boxCollider) boxCollider->SetEnabled(true);
}

void PlayerInputCtrl::DisableInteract() {
    if (boxCollider) boxCollider->SetEnabled(false);
}

// Both of the character's volumes (body and reach) report a room's volume: the room view holds
// while either is inside, or it would flicker off and on again in the doorway.
void PlayerInputCtrl::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag(Tags::In) && roomVolumes++ == 0) EnterRoom(other);
}

void PlayerInputCtrl::OnTriggerExit(engine::Collider& other) {
    // The guard keeps the count from going below zero, which would make the next entry miss the ==
    // 0 test.
    if (other.CompareTag(Tags::In) && roomVolumes > 0 && --roomVolumes == 0) ExitRoom();
}

void PlayerInputCtrl::EnterRoom(engine::Collider& volume) {
    inRoom = true;

    // Right is the fallback when neither lookup below finds a Room or a WC; the Room lookup is
    // tried first.
    viewSide = Side::Right;
    const engine::Transform& t = volume.transform();
    if (engine::Transform* up = t.Up(3); up && up->gameObject().GetComponent<Room>())
        viewSide = up->gameObject().GetComponent<Room>()->lookLeft ? Side::Left : Side::Right;
    else if (engine::Transform* up2 = t.Up(2); up2 && up2->gameObject().GetComponent<WC>())
        viewSide = up2->gameObject().GetComponent<WC>()->lookLeft ? Side::Left : Side::Right;

    const RoomView& view = viewSide == Side::Left ? LeftRoomView : RightRoomView;
    if (inRoomCam) {
        inRoomCam->offset = view.offset;
        inRoomCam->rotation = view.rotation;
        inRoomCam->SetEnabled(true);
    }
    if (outRoomCam) outRoomCam->SetEnabled(false);

    Tesk::EventDispatcherExtension::Dispatch(this, EventDefine::OnEnterRoom{viewSide == Side::Left});
}

void PlayerInputCtrl::ExitRoom() {
    inRoom = false;
    viewSide = Side::Ahead;
    if (outRoomCam) outRoomCam->SetEnabled(true);
    if (inRoomCam) inRoomCam->SetEnabled(false);
    Tesk::EventDispatcherExtension::Dispatch(this, EventDefine::OnExitRoom{});
}

void PlayerInputCtrl::Play(const std::string& state) {
    if (animator) animator->Play(state);
}

}  // namespace Halvane::Brumalo
