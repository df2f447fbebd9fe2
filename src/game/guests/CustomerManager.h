#pragma once
// Makes the guests: one for every free place announced at the reception (OnHavingEmptySlot),
// standing on that place, or at the entrance when the place is the origin (a check-in's
// replacement, which the line then walks up), and announces it to the line it is for
// (OnHavingCustomer). Routes a guest leaving its room to its next service through the map, or
// home when nowhere takes it. Keeps a count of the visits for reports.
//
// It also shows the VIP guest (CustomerVIP): durationForTheFirstShow after it is enabled, then
// coolDownTime after each VIP visit ends. A shown VIP waves at its place for showTime, then walks
// back to startPos and waves there, the count-down starting again each time it arrives.
//
// A waiting place must therefore never lie at (0, 0, 0).
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "game/EventDefine.h"

namespace Halvane::Brumalo {

class Customer;
class CustomerVIP;
class MapCtrl;
class OnsenSlot;
class Receptionist;

class CustomerManager : public engine::Component {
public:
    static constexpr float OriginTolerance = 1e-10f;   // squared distance from (0, 0, 0) read as "no place"

    engine::Ref<MapCtrl> mapCtrl;                  // routes guests; found in the scene when unset
    engine::Ref<engine::Transform> spawnCustomerPos;   // the entrance
    std::string customerTemplate;                  // template path of a guest
    engine::Ref<engine::SceneObject> VIP;          // the one VIP guest, inactive while not shown
    engine::Vector3 startPos;                      // where it appears, and waves once its show time ran out
    float coolDownTime = 600;                      // from the end of a VIP visit to the next appearance
    float showTime = 45;                           // waving at its place, each time
    float durationForTheFirstShow = 240;           // from the manager's enable to the first appearance
    float coolingDownTime = 0;
    float showingTime = 0;
    engine::Ref<CustomerVIP> vip;                  // the VIP's component, found when it first waves

    struct Visits {
        uint64_t arrived = 0;     // guests made
        uint64_t checkedIn = 0;   // given a room
        uint64_t goneHome = 0;    // sent home
    };
    const Visits& Counts() const { return visits; }
    void NoteCheckedIn() { ++visits.checkedIn; }
    void NoteGoneHome() { ++visits.goneHome; }

    void SpawnCustomer(const EventDefine::OnHavingEmptySlot& e);
    // A guest at `pos`, no rotation, below the manager, announced for `receptionist`'s line
    // (none: the desk's own). Null when the template is missing (logged).
    Customer* SpawnCustomer(engine::Vector3 pos, Receptionist* receptionist);
    void FindNextService(Customer* guest);   // home when the map answers None
    void CallCustomerToRestaurant(Customer* guest, engine::Vector3 pos, engine::Transform* lookAt);
    void CallCustomerToToilet(Customer* guest, engine::Vector3 pos, engine::Transform* lookAt);
    void CallCustomerToOnsen(Customer* guest, engine::Vector3 pos, engine::Transform* lookAt);
    void CallVIPToOnsen(Customer* guest, OnsenSlot* slot, engine::Transform* lookAt, engine::Transform* changePoint);
    void ShowVIP();
    void StartCooldown();
    void StartShowCountDown();
    void StopShowCountDown();

    void Bind(engine::FieldBinder& binder) override;
    void OnCreate() override;
    void OnEnable() override;

private:
    engine::Routine CountDownShow();
    engine::Routine CountDownCooling();
    engine::RoutineHandle showing, cooling;
    MapCtrl* Map();
    Visits visits;
    bool loggedMissingTemplate = false;
};

}  // namespace Halvane::Brumalo
