/*
 * Keeps a line of cars filled and lets them in while parking slots are free. Missing cars are
 * requested by event and arrive through AddCarIntoWaitingList; another event gives slots back.
 * Cars then leave the line in one of two ways, chosen by isAuto: the player stands in the volume
 * until callTime has run, or HandOverCars passes them to the guard. Both ways spend
 * availableSlotAmount as the car leaves the line, so a slot is not promised twice.
 */
#include "game/facilities/Parking.h"

#include <algorithm>

#include "app/UserData.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/Time.h"
#include "game/catalogue/GameData.h"
#include "game/guests/Car.h"
#include "game/progression/UpgradeCtrl.h"
#include "game/staff/SecurityStaff.h"
#include "game/cash/CashDrop.h"
#include "game/world/ObjectDataFields.h"
#include "game/facilities/ReceptionLine.h"
#include "game/cash/SortMoneyInContainer.h"
#include "game/world/Tags.h"
#include "game/map/WallsDown.h"
#include "tesk/EventDispatcherExtension.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Parking);

void Parking::Bind(engine::FieldBinder& b) {
    ObjectDataFields::Bind(b, "Info", Info);
    b.Field("hideWalls", hideWalls);
    b.Field("upgradeCtrl", upgradeCtrl);
    b.Field("waitingPoss", waitingPoss);
    b.Field("putMoneyPos", putMoneyPos);
    b.Field("isAuto", isAuto);
    b.Field("countDown", countDown);
    b.Field("cashTemplate", cashTemplate);
    b.Field("animator", animator);
    b.Field("security", security);
    b.Field("parkingWaitingSlotMax", parkingWaitingSlotMax);
    // A negative maximum would become a huge number when cast to size_t, and CallMissingCars would
    // keep asking for cars.
    if (parkingWaitingSlotMax < 0) b.Fail("parkingWaitingSlotMax", "expected a whole number of at least 0");
    b.Field("sort", sort);
    b.Field("interactBoxCollider", interactBoxCollider);
    b.Field("callArea", callArea);
    b.Field("callTime", callTime);
    // OnCalling divides by callTime to fill the countdown.
    if (!(callTime > 0)) b.Fail("callTime", "expected seconds above 0");
    b.Field("parkingFee", parkingFee);
    b.Field("availableSlotAmount", availableSlotAmount);
    // Needs parkingWaitingSlotMax to be bound already, which is why that field is read first.
    if (availableSlotAmount < 0 || availableSlotAmount > parkingWaitingSlotMax)
        b.Fail("availableSlotAmount", "expected 0 to parkingWaitingSlotMax free slots");
    b.Field("parkingSpots", parkingSpots);
}

void Parking::OnEnable() {
    // Both listeners must be in place before CallMissingCars, since the cars it asks for come back
    // through AddCarIntoWaitingList.
    Tesk::EventDispatcherExtension::AddListener<EventDefine::OnHavingSlotInParking>(this, &Parking::IncreaseSlot, true);
    Tesk::EventDispatcherExtension::AddListener(this, &Parking::AddCarIntoWaitingList, true);
    CallMissingCars();
}

// First run.
void Parking::OnStart() {
    if (!security) security = GetComponentInChildren<SecurityStaff>(true);
    // An owned guard is switched on here, before the active check below chooses between automatic
    // and manual calling.
    if (security)
        for (const auto& owned : Tesk::UserData::Inventory().unlocked)
            if (owned.type == ObjectType::Security && owned.id == security->Info.id) {
                security->gameObject().SetActive(true);
                security->Unlock();
            }
    if (security && security->gameObject().activeInHierarchy()) {
        AutoCall();
    } else {
        // Overrides whatever the scene bound to isAuto: without an active guard the player has to
        // call the cars.
        isAuto = false;
        if (interactBoxCollider) interactBoxCollider->SetEnabled(availableSlotAmount > 0);
    }
    TakeDownWalls(hideWalls);
    if (upgradeCtrl) {
        upgradeCtrl->gameObject().SetActive(true);
        upgradeCtrl->SetEnabled(true);
    }
}

// Asks again each frame while cars are short, which covers a request that nobody answered.
void Parking::OnUpdate() {
    if (WaitingCars() < static_cast<size_t>(parkingWaitingSlotMax)) CallMissingCars();
}

void Parking::Unlock() {
    if (auto* data = GameData::Instance())
        data->UnlockLevels(Info.id, 1);
    Info.lv = 1;
}

// --- Cars and slots ------------------------------------------------------------------------

size_t Parking::WaitingCars() const {
    // Cars handed to the guard still count as waiting; otherwise each handover would at once call
    // a replacement and the total would pass the maximum.
    return ReceptionLine::CountLive(cars) + (security ? security->WaitingCars() : 0);
}

void Parking::CallMissingCars() {
    while (WaitingCars() < static_cast<size_t>(parkingWaitingSlotMax)) {
        const size_t before = WaitingCars();
        Tesk::EventDispatcherExtension::Dispatch<EventDefine::OnHavingEmptyCarWaitingSlot>(this);
        // The count must grow during the dispatch itself, or the loop gives up. With a maximum of
        // 3 and one car waiting, two answered requests fill the line; an unanswered one ends the
        // loop instead of hanging the frame.
        if (WaitingCars() == before) return;   // nobody listens yet: asked again next frame
    }
}

void Parking::IncreaseSlot() {
    // Capped, so a surplus event at 3 of 3 leaves 3. The volume that EndCall switched off for lack
    // of slots comes back here, but only in manual mode.
    availableSlotAmount = std::min(availableSlotAmount + 1, parkingWaitingSlotMax);
    if (!isAuto && availableSlotAmount > 0 && interactBoxCollider) interactBoxCollider->SetEnabled(true);
}

void Parking::AddCarIntoWaitingList(const EventDefine::OnHavingCarComing& e) {
    if (!ReceptionLine::JoinBack(cars, e.car.Get())) return;
    // Handed to the guard, a car drives up only once a slot is free.
    if (!isAuto) ReceptionLine::WalkToBack(cars, waitingPoss);
}

void Parking::ReArrangeQueue() { ReceptionLine::MoveUp(cars, waitingPoss); }

void Parking::OpenGate() {
    if (animator) animator->Play(EnterState);
}

void Parking::PayParkingFee() {
    const engine::Vector3 at =
        ReceptionLine::PlaceAt(waitingPoss, 0, putMoneyPos ? putMoneyPos->position() : transform().position());
    CashDrop drop = MakeCash(cashTemplate, putMoneyPos.Get(), at, parkingFee, "Parking", IncomeSource::Parking);
    if (drop && sort) sort->Sort(drop.object, drop.cash);
}

// Does not touch availableSlotAmount; OnCalling has already spent the slot when it calls this.
void Parking::DriveIn(Car* car) {
    if (!car) return;
    OpenGate();
    if (!parkingSpots.empty()) {
        // Spots are handed out in turn: with 4 spots, the fifth car gets the first spot again. The
        // target is set before MoveIntoParking starts the drive.
        const engine::Ref<engine::Transform>& spot = parkingSpots[nextSpot++ % parkingSpots.size()];
        if (spot) car->finishPos = spot->position();
    }
    car->MoveIntoParking();
    PayParkingFee();
    ++carsLetIn;
}

// --- By hand -------------------------------------------------------------------------------

void Parking::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag(Tags::Player)) StartCall();
}

void Parking::OnTriggerStay(engine::Collider& other) {
    if (other.CompareTag(Tags::Player)) OnCalling();
}

void Parking::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag(Tags::Player)) EndCall();
}

void Parking::SetCountdown(float fill) {
    if (countDown) countDown->SetFillAmount(fill);
}

void Parking::StartCall() {
    // Cars that no longer exist are dropped first, so that the empty test below speaks only of
    // live ones.
    ReceptionLine::DropGone(cars);
    if (isInteracting || isAuto || cars.empty() || availableSlotAmount <= 0) return;
    isInteracting = true;
}

// Adds one physics step per call: at 0.02 s a step, a callTime of 2 s takes about 100 calls. The
// time is tested again after the addition, so the step that completes the wait also lets the car
// in.
void Parking::OnCalling() {
    if (!isInteracting || isAuto) return;
    if (takeTime < callTime) {
        takeTime += engine::Time::fixedDeltaTime();
        SetCountdown(takeTime / callTime);
    }
    if (takeTime < callTime) return;
    Car* car = ReceptionLine::TakeFirst(cars);
    // If no car is left to take, no slot is spent, yet EndCall still resets the finished
    // countdown.
    if (car) {
        --availableSlotAmount;
        DriveIn(car);
        ReArrangeQueue();
        CallMissingCars();
    }
    EndCall();
}

void Parking::EndCall() {
    if (!isInteracting) return;
    isInteracting = false;
    // With no slot left the volume is switched off until IncreaseSlot enables it again.
    if (availableSlotAmount <= 0 && interactBoxCollider) interactBoxCollider->SetEnabled(false);
    if (takeTime < callTime) return;   // left early: the progress is kept for the next visit
    // Must be reset before StartCall, or the next car would enter on the following step without a
    // wait.
    takeTime = 0;
    SetCountdown(0);
    // Standing on, the player lets the next car in callTime later.
    if (availableSlotAmount > 0) StartCall();
}

// --- The guard -----------------------------------------------------------------------------

void Parking::AutoCall() {
    if (callArea) callArea->SetActive(false);
    if (interactBoxCollider) interactBoxCollider->SetEnabled(false);
    isAuto = true;
    isInteracting = false;
    // OnStart and HireSecurity can both lead here; the check keeps a second handover routine from
    // running beside the first.
    if (!IsRoutineRunning(handOver)) handOver = StartRoutine(HandOverCars());
}

// Hands over at most one car per frame. The slot is spent at the handover, not when the car drives
// in, so the next pass sees the reduced count.
engine::Routine Parking::HandOverCars() {
    for (;;) {
        ReceptionLine::DropGone(cars);
        if (availableSlotAmount > 0 && !cars.empty() && security) {
            Car* car = ReceptionLine::TakeFirst(cars);
            security->CallCarEnterParking(car);
            --availableSlotAmount;
        }
        co_await engine::NextFrame();
    }
}

void Parking::HireSecurity() {
    // Looked up again because the guard may have been added after OnStart.
    if (!security) security = GetComponentInChildren<SecurityStaff>(true);
    // The guard's object must already be active; otherwise nothing is unlocked or saved and
    // calling stays as it was.
    if (!security || !security->gameObject().activeInHierarchy()) return;
    security->Unlock();
    security->SaveUnlock();
    AutoCall();
}

}  // namespace Halvane::Brumalo
