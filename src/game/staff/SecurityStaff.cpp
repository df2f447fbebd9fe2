/*
 * Lets the cars of a lane into the car park one by one, each after a full countdown.
 * CallCarEnterParking fills the lane, and LetCarsIn, started once in OnStart, empties it from the
 * front, hands the car to Parking and has it call more. Both sides share the cars list, which is
 * also what wakes the routine.
 */
#include "game/staff/SecurityStaff.h"

#include "app/UserData.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/Time.h"
#include "game/catalogue/GameData.h"
#include "game/guests/Car.h"
#include "game/world/ObjectDataFields.h"
#include "game/facilities/Parking.h"
#include "game/facilities/ReceptionLine.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(SecurityStaff);

void SecurityStaff::Bind(engine::FieldBinder& b) {
    ObjectDataFields::Bind(b, "Info", Info);
    b.Field("animator", animator);
    b.Field("countDown", countDown);
    b.Field("callTime", callTime);
    // Zero would skip the countdown loop in LetCarsIn, and with it the only wait between two cars.
    // Written as a negation so that NaN fails too.
    if (!(callTime > 0)) b.Fail("callTime", "expected seconds above 0");
    b.Field("waitingPoss", waitingPoss);
    b.Field("parking", parking);
}

void SecurityStaff::OnCreate() {
    if (!animator) animator = GetComponent<engine::Animator>();
}

void SecurityStaff::OnStart() {
    if (!parking) parking = GetComponentInParent<Parking>(true);
    StartRoutine(LetCarsIn());
}

void SecurityStaff::CallCarEnterParking(Car* car) {
    // Only a car that JoinBack accepted is sent to a place.
    if (ReceptionLine::JoinBack(cars, car)) ReceptionLine::WalkToBack(cars, waitingPoss);
}

// A car of the lane that is gone leaves no gap: the rest close up.
void SecurityStaff::ReArrangeQueue() { ReceptionLine::MoveUp(cars, waitingPoss); }

size_t SecurityStaff::WaitingCars() const { return ReceptionLine::CountLive(cars); }

void SecurityStaff::SetCountdown(float fill) {
    if (countDown) countDown->SetFillAmount(fill);
}

engine::Routine SecurityStaff::LetCarsIn() {
    for (;;) {
        co_await engine::WaitUntil([this] { return !cars.empty(); });
        do {
            for (takeTime = 0; takeTime < callTime; co_await engine::NextFrame()) {
                takeTime += engine::Time::deltaTime();
                SetCountdown(takeTime / callTime);
            }
            if (Car* car = ReceptionLine::TakeFirst(cars)) {
                if (animator) animator->Play(ReceiveState);
                if (parking) parking->DriveIn(car);
                // The lane closes up before more cars are called, so a newcomer lines up behind
                // cars that already have their new places.
                ReArrangeQueue();
                if (parking) parking->CallMissingCars();
            }
            SetCountdown(0);
        } while (!cars.empty());
    }
}

void SecurityStaff::Unlock() {
    if (auto* data = GameData::Instance())
        data->UnlockLevels(Info.id, 1);
    Info.lv = 1;
}

void SecurityStaff::SaveUnlock() {
    // Writes whatever Info.lv holds, so Unlock has to come first; before it the level is still 0.
    Tesk::UserData::Inventory().SaveItem({Info.id, ObjectType::Security, Info.lv, 1}, true);
}

}  // namespace Halvane::Brumalo
