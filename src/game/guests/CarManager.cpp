/*
 * Turns each request for a car into one Spawn call, which builds the car from a template and then
 * tells the listeners about it.
 */
#include "game/guests/CarManager.h"

#include <fmt/format.h>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/FieldBinder.h"
#include "engine/SceneFile.h"
#include "game/EventDefine.h"
#include "game/guests/Car.h"
#include "tesk/EventDispatcher.h"
#include "tesk/EventDispatcherExtension.h"
#include "tesk/Logs.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(CarManager);

void CarManager::Bind(engine::FieldBinder& b) {
    b.Field("spawnPos", spawnPos);
    b.Field("carTemplate", carTemplate);
}

// Heard while the component itself is on, not only its object.
void CarManager::OnEnable() {
    if (auto* bus = Tesk::EventDispatcher::Instance())
        bus->AddListener<EventDefine::OnHavingEmptyCarWaitingSlot>(this, &CarManager::OnEmptyWaitingSlot);
}

void CarManager::OnDisable() {
    // Mirrors OnEnable with the same owner and method, so the bus does not go on calling a
    // component that is off.
    if (auto* bus = Tesk::EventDispatcher::Instance())
        bus->RemoveListener<EventDefine::OnHavingEmptyCarWaitingSlot>(this, &CarManager::OnEmptyWaitingSlot);
}

Car* CarManager::Spawn() {
    // Without an entrance set, the car appears at the manager's own position.
    engine::Vector3 at = spawnPos ? spawnPos->position() : transform().position();
    auto* made = carTemplate.empty() ? nullptr
                                     : engine::SceneFile::InstantiateTemplate(carTemplate, &transform(), at, engine::Quaternion::Identity());
    Car* car = made ? made->GetComponent<Car>() : nullptr;
    if (!car) {
        ::Logs::LogError(fmt::format("[CarManager] no car template '{}' with a Car", carTemplate));
        // A template that loads but holds no Car is removed again, so no stray object stays in the
        // scene.
        if (made) engine::Destroy(made);
        return nullptr;
    }
    // Sent last, so listeners get a car that already stands at the entrance.
    Tesk::EventDispatcherExtension::Dispatch(this, EventDefine::OnHavingCarComing{car});
    return car;
}

}  // namespace Halvane::Brumalo
