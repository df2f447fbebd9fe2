#pragma once
// The player character: joystick to body velocity every physics step, wall sensors, walking and
// carrying animations, dust puffs, the transport booster and the room view.
//
// Scene set-up: the wall sensors carry their own kinematic bodies, so that only the character's
// own volumes report room volumes ("In") to this component.
#include <string>

#include "engine/Animator.h"
#include "engine/Body.h"
#include "engine/BoxCollider.h"
#include "engine/CameraRig.h"
#include "engine/Component.h"
#include "engine/FloatingJoystick.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "game/player/CollisionSide.h"

namespace Halvane::Brumalo {

class RefillCollector;

// How the joystick is mapped onto the floor.
enum class Side : int32_t { Left = 0, Right = 1, Ahead = 2 };

class PlayerInputCtrl : public engine::Component {
public:
    static constexpr float DustInterval = 0.8f;   // seconds of walking between puffs, and a puff's life

    engine::Ref<engine::SceneObject> model;       // turned to face the walking direction
    engine::Ref<engine::Body> body;
    float moveSpeed = 1;                          // speed factor; raised by the transport booster
    engine::Ref<engine::FloatingJoystick> joystick;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SceneObject> dust;        // left in the world at start
    engine::Ref<engine::CameraRig> inRoomCam, outRoomCam;
    engine::Ref<engine::BoxCollider> boxCollider; // the interaction volume
    engine::Ref<engine::SceneObject> transport;   // shown while riding
    bool inRoom = false;
    Side viewSide = Side::Ahead;
    engine::Ref<CollisionSide> rightSide, leftSide, forwardSide, backSide;
    engine::Ref<RefillCollector> myCollector;     // found below the character at start
    float counter = 0;                            // seconds since the last dust puff
    engine::Vector3 direction;                    // input direction, y always 0
    float initSpeed = 1;                          // the normal speed, taken at start
    float usingRemainTime = 0;                    // seconds of transport left

    bool Moveable() const { return moveable; }
    void SetMoveable(bool value);                 // false also stops the character at once
    bool Running() const { return running; }
    void SetRunning(bool value) { running = value; }
    bool IsMoving() const { return direction.SqrMagnitude() >= 1e-10f; }
    // Rides faster by `speed` (extra fraction) for `time` minutes more.
    void SpeedUp(float speed, float time);
    void EnableInteract();
    void DisableInteract();
    bool IsCarrying() const;                      // the collector holds at least one item

    void Bind(engine::FieldBinder& binder) override;
    void OnStart() override;
    void OnFixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void OnStartGame();
    void Animate(bool normalSpeed);
    void PuffDust();
    engine::Vector3 StopAtWalls(engine::Vector3 v) const;
    void EnterRoom(engine::Collider& volume);
    void ExitRoom();
    void Play(const std::string& state);
    engine::Routine CountDownTransport();

    bool moveable = false;
    bool running = false;
    int roomVolumes = 0;   // overlaps of the character's volumes with room volumes ("In")
    engine::RoutineHandle countdown;
};

}  // namespace Halvane::Brumalo
