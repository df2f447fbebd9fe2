#include "game/world/Billboard.h"

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "game/player/PlayerInputCtrl.h"
#include "tesk/EventDispatcherExtension.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Billboard);

void Billboard::OnCreate() {
    Tesk::EventDispatcherExtension::AddListener(this, &Billboard::OnEnterRoom);
    Tesk::EventDispatcherExtension::AddListener<EventDefine::OnExitRoom>(this, &Billboard::OnExitRoom);
}

void Billboard::OnEnable() {
    if (!player || !player->gameObject().activeInHierarchy())
        player = engine::Engine::Instance().FindObjectOfType<PlayerInputCtrl>();
    if (player && player->inRoom) ChangeCam(true, player->viewSide == Side::Left);
    else ChangeCam(false, false);
}

void Billboard::OnEnterRoom(const EventDefine::OnEnterRoom& e) { ChangeCam(true, e.leftSideRoom); }

void Billboard::OnExitRoom() { ChangeCam(false, false); }

void Billboard::ChangeCam(bool inRoom, bool leftSide) {
    const float y = !inRoom ? 0.0f : leftSide ? -45.0f : 45.0f;
    transform().SetEulerAngles({50, y, 0});
}

}  // namespace Halvane::Brumalo
