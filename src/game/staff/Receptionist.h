#pragma once
// A hired receptionist: runs its own line at the desk and checks in one guest every CheckInTime
// while it has rooms the desk dealt it, paying onto its own cash pile; every check-in calls a
// replacement guest to its line.
#include <string>
#include <vector>

#include "app/ObjectData.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "game/EventDefine.h"
#include "game/facilities/ReceptionLine.h"

namespace Halvane::Brumalo {

class Customer;
class Reception;
class Room;
class SortMoneyInContainer;

class Receptionist : public engine::Component {
public:
    static constexpr float CheckInTime = 1.5f;

    std::vector<engine::Ref<Customer>> waitingCustomers;      // its own line
    std::vector<engine::Ref<engine::Transform>> waitingPoss;  // its places, first place first
    std::string cashTemplate;
    engine::Ref<engine::Transform> putMoneyPos;
    engine::Ref<SortMoneyInContainer> sort;                   // its cash pile
    Tesk::ObjectData Info;                                    // lv 1 once hired
    std::vector<engine::Ref<Room>> canUseRoom;                // rooms dealt to it, not yet handed out
    engine::Ref<engine::ui::Image> countdown;                 // its ring, 0..1
    float taketime = 0;
    engine::Ref<Reception> reception;                         // found when it starts

    void OnHavingCustomerComing(const EventDefine::OnHavingCustomer& e);
    void ReArrangeWaitingQueue();
    void PayToCheckIn(Room* room);
    void AddRoomToList(Room* room);      // once
    bool RemoveRoomToList(Room* room);   // whether it was listed
    void Unlock();                       // hired: level 1, saved as owned
    uint64_t CheckIns() const { return checkIns; }

    void Bind(engine::FieldBinder& binder) override;
    void OnStart() override;

private:
    engine::Routine CheckInGuests();
    void CheckIn();
    ReceptionLine::CheckInCash Cash() const;   // its own pile and where its cash is made
    void SetCountdown(float fill);

    uint64_t checkIns = 0;
};

}  // namespace Halvane::Brumalo
