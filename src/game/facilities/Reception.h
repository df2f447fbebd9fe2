#pragma once
// The reception desk: hands the clean free rooms it is told of (CanUseEvent) to the guests in
// line. By hand, until a receptionist works here: the player stands in the desk's zone while a
// ring fills for CheckInTime, then the first guest gets the first room, pays its check-in price
// onto the desk's cash pile and a replacement guest is called to the line. Automatic, once
// receptionists exist: the desk deals its rooms round-robin to them, one a frame, and each runs
// its own line. There is no way back to working by hand.
//
// Special orders open with CanCallOrder; then every servedAmount-th check-in (counted while no
// special order is waiting to be served) becomes a sake order. The count is taken at check-in,
// by the desk or a receptionist alike, so one special order at a time holds.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "game/EventDefine.h"
#include "game/facilities/ReceptionLine.h"

namespace Halvane::Brumalo {

class Customer;
class MapCtrl;
class Receptionist;
class Room;
class SortMoneyInContainer;
class TutorialCamFollow;
class UpgradeCtrl;

class Reception : public engine::Component {
public:
    static constexpr float CheckInTime = 1;   // seconds the player stands in the zone per guest

    std::vector<engine::Ref<engine::Transform>> waitingPoss;   // the desk's own line, first place first
    engine::Ref<engine::Transform> putMoneyPos;                // parent of new check-in cash
    engine::Ref<Customer> specialOrderCustomer;                // holds the current sake order
    bool isAuto = false;                                       // receptionists work; the zone is off
    engine::Ref<engine::ui::Image> countdown;                  // the zone's ring, 0..1
    std::string cashTemplate;
    std::vector<engine::Ref<Receptionist>> receptionists;      // all of the map's; found when none are set
    int32_t servedAmount = 1;                                  // every n-th counted check-in orders sake
    engine::Ref<SortMoneyInContainer> sort;                    // the desk's cash pile
    engine::Ref<engine::BoxCollider> interactBoxCollider;      // the player's zone
    engine::Ref<engine::SceneObject> callCustomerArea;         // the zone's floor marking
    engine::Ref<UpgradeCtrl> upgradeCtrl;                      // switched on when the desk starts
    std::vector<engine::Ref<Customer>> waitingCustomers;       // the desk's own line
    std::vector<engine::Ref<Room>> canUseRoom;                 // rooms to hand out, in the order they came
    int32_t servedCount = 0;                                   // counted check-ins since the last sake order
    float taketime = 0;                                        // seconds into the current check-in; kept on leaving
    bool isInteracting = false;
    bool isOpenSpecialOrder = false;
    engine::Ref<MapCtrl> mapCtrl;
    std::deque<engine::Ref<Receptionist>> receptionistQueue;   // who gets the next room
    engine::Ref<TutorialCamFollow> tutorialCam;                // the tour's, when unset
    engine::Ref<engine::SceneObject> instruction;              // tutorial pointer at the zone
    bool is1stCustomer = false;                                // the next check-in is the tutorial's first

    bool CanCallSpecialCustomer() const { return isOpenSpecialOrder; }
    bool IsInteractEnable() const { return interactBoxCollider && interactBoxCollider->enabled(); }

    void CallCustomer(const EventDefine::CanUseEvent& e);   // lists the room
    void OpenSpecialCustomerMech();
    void OnStartGame();                                      // the desk's line is called
    void OnHavingCustomerComing(const EventDefine::OnHavingCustomer& e);
    void ReArrangeWaitingQueue();
    void StartCall();
    void OnCalling();                                        // one physics step in the zone
    void EndCall();
    void PayToCheckIn(Room* room);
    void AutoCall();
    void HireMoreReceptionist();
    void DeleteRoomForVIP(Room* room);                       // the VIP's room is handed to nobody
    // Counts one check-in towards the next sake order; true when this one gets it.
    bool TakeSpecialOrderTurn();
    uint64_t CheckIns() const { return checkIns; }           // by the desk itself

    void Bind(engine::FieldBinder& binder) override;
    void OnCreate() override;
    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Routine DealRooms();
    void CheckIn();
    ReceptionLine::CheckInCash Cash() const;   // the desk's pile and where its cash is made
    void SetCountdown(float fill);
    static bool InTutorial();
    TutorialCamFollow* Tour();

    engine::RoutineHandle dealer;
    bool loggedWaiting = false;   // an error said once per stay in the zone
    uint64_t checkIns = 0;
};

}  // namespace Halvane::Brumalo
