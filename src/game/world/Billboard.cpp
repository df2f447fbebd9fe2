#include "game/world/Billboard.h"

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "game/player/PlayerInputCtrl.h"
#include "tesk/EventDispatcherExtension.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Billboard);

namespace {

// The player as the billboards last found it: every clock and cash pile that shows asks, and a
// search of the whole scene each time cost as much as the rest of its showing.
struct SeenPlayer {
    engine::Ref<PlayerInputCtrl> player;
};

PlayerInputCtrl* ActivePlayer() {
    auto& engine = engine::Engine::Instance();
    auto& seen = engine.slots().Get<SeenPlayer>();
    if (auto* p = seen.player.Get(); p && p->gameObject().activeInHierarchy()) return p;
    seen.player = engine.FindObjectOfType<PlayerInputCtrl>();
    return seen.player.Get();
}

}  // namespace

void Billboard::OnCreate() {
    Tesk::EventDispatcherExtension::AddListener(this, &Billboard::OnEnterRoom);
    Tesk::EventDispatcherExtension::AddListener<EventDefine::OnExitRoom>(this, &Billboard::OnExitRoom);
}

void Billboard::OnEnable() {
    auto* player = ActivePlayer();
    if (player && player->inRoom) ChangeCam(true, player->viewSide == Side::Left);
    else ChangeCam(false, false);
}

void Billboard::OnEnterRoom(const EventDefine::OnEnterRoom& e) { ChangeCam(true, e.leftSideRoom); }

void Billboard::OnExitRoom() { ChangeCam(false, false); }

void Billboard::ChangeCam(bool inRoom, bool leftSide) {
    // The side counts only inside a room: ChangeCam(false, true) still gives 0.
    const float y = !inRoom ? 0.0f : leftSide ? -45.0f : 45.0f;
    transform().SetEulerAngles({50, y, 0});
}

}  // namespace Halvane::Brumalo
