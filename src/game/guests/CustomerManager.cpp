/*
 * Creates guests when a reception place reports itself empty, passes them on to their next
 * service, and times the appearances of the VIP guest. A spawned guest gets a pointer back to this
 * manager and is announced by an event; after its room it returns through FindNextService, where
 * the map finds it a service or it is sent home. The VIP is one object that is placed and
 * activated again for each appearance. Its two countdowns run as routines over shared time fields,
 * so starting one first stops its earlier run.
 */
#include "game/guests/CustomerManager.h"

#include <fmt/format.h>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/FieldBinder.h"
#include "engine/Scene.h"
#include "engine/SceneFile.h"
#include "game/GameEnums.h"
#include "engine/Time.h"
#include "game/guests/Customer.h"
#include "game/guests/CustomerVIP.h"
#include "game/staff/Receptionist.h"
#include "game/map/MapCtrl.h"
#include "tesk/EventDispatcherExtension.h"
#include "tesk/Logs.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(CustomerManager);

void CustomerManager::Bind(engine::FieldBinder& b) {
    b.Field("mapCtrl", mapCtrl);
    b.Field("spawnCustomerPos", spawnCustomerPos);
    b.Field("customerTemplate", customerTemplate);
    b.Field("VIP", VIP);
    b.Field("startPos", startPos);
    b.Field("coolDownTime", coolDownTime);
    b.Field("showTime", showTime);
    b.Field("durationForTheFirstShow", durationForTheFirstShow);
}

void CustomerManager::OnCreate() {
    // Listening from the start: receptionists announce their places when they first run.
    using Listener = void (CustomerManager::*)(const EventDefine::OnHavingEmptySlot&);
    // SpawnCustomer has two overloads, and the cast selects the one that takes the event.
    Tesk::EventDispatcherExtension::AddListener(this, static_cast<Listener>(&CustomerManager::SpawnCustomer));
}

// Searches the scene only while the reference is empty, then keeps the result. It can still return
// null, which FindNextService treats as no service available.
MapCtrl* CustomerManager::Map() {
    if (!mapCtrl)
        if (auto* found = scene().FindObjectOfType<MapCtrl>(true)) mapCtrl = found;
    return mapCtrl.Get();
}

void CustomerManager::SpawnCustomer(const EventDefine::OnHavingEmptySlot& e) {
    engine::Vector3 at = e.pos;
    // A place practically at the origin is taken to mean that none was given: (0, 0, 0) has
    // squared length 0 and falls back to spawnCustomerPos, or to the manager's own position. The
    // tolerance is compared with the squared length, not the distance.
    if (at.SqrMagnitude() < OriginTolerance) at = spawnCustomerPos ? spawnCustomerPos->position() : transform().position();
    SpawnCustomer(at, e.receptionist.Get());
}

// Returns null when the template is missing or has no Customer. A half-usable object is destroyed
// again, and the error is logged only the first time, since each empty place would otherwise
// repeat it.
Customer* CustomerManager::SpawnCustomer(engine::Vector3 pos, Receptionist* receptionist) {
    auto* made = customerTemplate.empty()
                     ? nullptr
                     : engine::SceneFile::InstantiateTemplate(customerTemplate, &transform(), pos, engine::Quaternion::Identity());
    Customer* guest = made ? made->GetComponent<Customer>() : nullptr;
    if (!guest) {
        if (!loggedMissingTemplate)
            ::Logs::LogError(fmt::format("[CustomerManager] no guest template '{}' with a Customer", customerTemplate));
        loggedMissingTemplate = true;
        if (made) engine::Destroy(made);
        return nullptr;
    }
    // Set before the event goes out, so a listener that sends the guest to a room at once has its
    // check-in counted through this pointer.
    guest->manager = this;
    ++visits.arrived;
    Tesk::EventDispatcherExtension::Dispatch(this, EventDefine::OnHavingCustomer{guest, receptionist});
    return guest;
}

void CustomerManager::FindNextService(Customer* guest) {
    if (!guest) return;
    MapCtrl* map = Map();
    // Service::None means the map placed the guest nowhere; with any other result the guest is
    // left to the service that took it.
    if (!map || map->ArrangeCustomerToService(guest) == Service::None) guest->GoHome();
}

void CustomerManager::CallCustomerToRestaurant(Customer* guest, engine::Vector3 pos, engine::Transform* lookAt) {
    if (guest) guest->GoToRestaurant(pos, lookAt);
}

void CustomerManager::CallCustomerToToilet(Customer* guest, engine::Vector3 pos, engine::Transform* lookAt) {
    if (guest) guest->GoToWC(pos, lookAt);
}

void CustomerManager::CallVIPToOnsen(Customer* guest, OnsenSlot* slot, engine::Transform* lookAt,
                                     engine::Transform* changePoint) {
    // Goes directly to the bath, skipping GoToOnsen and its wait in line.
    if (guest) guest->MoveToOnsen(slot, lookAt, changePoint);
}

// --- The VIP guest ---------------------------------------------------------------------------

void CustomerManager::OnEnable() {
    if (VIP) Invoke("ShowVIP", durationForTheFirstShow, [this] { ShowVIP(); });
}

void CustomerManager::ShowVIP() {
    if (!VIP) return;
    // Moved while still inactive, so it does not show up for a moment where its last visit ended.
    VIP->transform().SetPosition(startPos);
    VIP->SetActive(true);
}

void CustomerManager::StartShowCountDown() {
    if (!VIP) return;
    vip = VIP->GetComponent<CustomerVIP>();
    if (!vip) return;
    vip->manager = this;
    showingTime = showTime;
    // Two routines running together would both subtract from showingTime, and a show of 10 s would
    // be over in about 5.
    StopShowCountDown();
    showing = StartRoutine(CountDownShow());
}

void CustomerManager::StopShowCountDown() {
    if (IsRoutineRunning(showing)) StopRoutine(showing);
}

// Counts down frame by frame in game time: with 1 s left and frames of 0.25 s it ends after four
// frames. A showTime of zero or less skips the loop altogether.
engine::Routine CustomerManager::CountDownShow() {
    while (showingTime > 0) {
        co_await engine::NextFrame();
        showingTime -= engine::Time::deltaTime();
    }
    // Nobody called it: back to where it appeared, to wave there.
    if (vip && !vip->isCalled) vip->MoveTo(startPos);
}

// Calling this again during a cooldown starts the full time over, because the running routine is
// replaced and not joined by a second one.
void CustomerManager::StartCooldown() {
    coolingDownTime = coolDownTime;
    if (IsRoutineRunning(cooling)) StopRoutine(cooling);
    cooling = StartRoutine(CountDownCooling());
}

engine::Routine CustomerManager::CountDownCooling() {
    while (coolingDownTime > 0) {
        co_await engine::NextFrame();
        coolingDownTime -= engine::Time::deltaTime();
    }
    // Ends the cooldown by bringing the VIP back to startPos.
    ShowVIP();
}

void CustomerManager::CallCustomerToOnsen(Customer* guest, engine::Vector3 pos, engine::Transform* lookAt) {
    if (guest) guest->GoToOnsen(pos, lookAt);
}

}  // namespace Halvane::Brumalo
