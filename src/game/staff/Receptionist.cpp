/*
 * Checks guests in on a timer, one guest per countdown, as long as rooms are listed. Guests join
 * waitingCustomers through the OnHavingCustomer event and rooms join canUseRoom through
 * AddRoomToList; CheckInGuests waits for a room, fills the ring and calls CheckIn, which passes
 * both lists to ReceptionLine. A check-in that goes through asks for a new guest, reports a
 * parking slot and moves the line up. OnStart sets this going and has to listen before it asks for
 * guests.
 */
#include "game/staff/Receptionist.h"

#include "app/UserData.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/catalogue/GameData.h"
#include "game/guests/Customer.h"
#include "game/world/ObjectDataFields.h"
#include "game/facilities/Reception.h"
#include "game/facilities/ReceptionLine.h"
#include "game/facilities/Room.h"
#include "game/cash/SortMoneyInContainer.h"
#include "tesk/EventDispatcherExtension.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Receptionist);

void Receptionist::Bind(engine::FieldBinder& b) {
    b.Field("waitingPoss", waitingPoss);
    b.Field("cashTemplate", cashTemplate);
    b.Field("putMoneyPos", putMoneyPos);
    b.Field("sort", sort);
    ObjectDataFields::Bind(b, "Info", Info);
    b.Field("countdown", countdown);
    b.Field("reception", reception);
}

void Receptionist::OnStart() {
    Tesk::EventDispatcherExtension::AddListener(this, &Receptionist::OnHavingCustomerComing, true);
    if (!reception)
        if (auto* found = scene().FindObjectOfType<Reception>(true)) reception = found;
    // One request per place that is set, sent after AddListener so that an answer given during the
    // dispatch is still heard.
    for (auto& place : waitingPoss)
        if (place)
            Tesk::EventDispatcherExtension::Dispatch(this, EventDefine::OnHavingEmptySlot{place->position(), this});
    StartRoutine(CheckInGuests());
}

void Receptionist::OnHavingCustomerComing(const EventDefine::OnHavingCustomer& e) {
    // The event names the receptionist it is meant for, so guests sent to another one are left out
    // of this line.
    if (e.receptionist == this) ReceptionLine::AddOnce(waitingCustomers, e.customer.Get());
}

void Receptionist::ReArrangeWaitingQueue() { ReceptionLine::MoveUp(waitingCustomers, waitingPoss); }

void Receptionist::SetCountdown(float fill) {
    if (countdown) countdown->SetFillAmount(fill);
}

engine::Routine Receptionist::CheckInGuests() {
    for (;;) {
        // Waits for rooms, not guests: with a room listed and nobody in line the countdown simply
        // runs again and again.
        co_await engine::WaitUntil([this] { return !canUseRoom.empty(); });
        do {
            // The wait sits in the loop's step, so each frame's fill is set before the frame ends.
            // The last fill can pass 1: 1.49 s plus a frame of 0.02 s gives 1.51 / 1.5, about
            // 1.007.
            for (taketime = 0; taketime < CheckInTime; co_await engine::NextFrame()) {
                taketime += engine::Time::deltaTime();
                SetCountdown(taketime / CheckInTime);
            }
            CheckIn();
            SetCountdown(0);
        } while (!canUseRoom.empty());
    }
}

void Receptionist::CheckIn() {
    // With nobody in line the room stays listed for the next round.
    if (!ReceptionLine::CheckIn(waitingCustomers, canUseRoom, reception.Get(), Cash())) return;
    ++checkIns;
    // Unlike the requests in OnStart, this one names no particular place and sends a zero
    // position.
    Tesk::EventDispatcherExtension::Dispatch(this, EventDefine::OnHavingEmptySlot{engine::Vector3::Zero(), this});
    Tesk::EventDispatcherExtension::Dispatch<EventDefine::OnHavingSlotInParking>(this);
    ReArrangeWaitingQueue();
}

ReceptionLine::CheckInCash Receptionist::Cash() const {
    return {cashTemplate, putMoneyPos.Get(), waitingPoss, sort.Get(), "Receptionist"};
}

void Receptionist::PayToCheckIn(Room* room) {
    if (room) ReceptionLine::PayToCheckIn(*room, Cash());
}

void Receptionist::AddRoomToList(Room* room) { ReceptionLine::AddOnce(canUseRoom, room); }

bool Receptionist::RemoveRoomToList(Room* room) { return ReceptionLine::Remove(canUseRoom, room); }

void Receptionist::Unlock() {
    Info.lv = 1;
    if (auto* data = GameData::Instance())
        data->UnlockLevels(Info.id, 1);
    // Outside the catalogue check, so the hiring is saved even when there is no GameData.
    Tesk::UserData::Inventory().SaveItem({Info.id, ObjectType::Receptionist, 1, 1}, true);
}

}  // namespace Halvane::Brumalo
