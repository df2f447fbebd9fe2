/*
 * Turns rooms that are announced as free into checked-in guests. The rooms collect in canUseRoom
 * and leave it in one of two ways: through CheckIn, reached from the trigger callbacks once the
 * ring is full, or through the DealRooms routine, which passes them to the receptionists. OnStart
 * picks the way from who is already working, and AutoCall switches to the second by setting
 * isAuto, on which StartCall, OnCalling and OnStartGame return at once. OnCreate adds the room
 * listener ahead of OnStart, so a room offered early is already listed when work begins.
 */
#include "game/facilities/Reception.h"

#include "app/UserData.h"
#include "app/sound/SFX.h"
#include "app/sound/SoundEvent.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/catalogue/GameData.h"
#include "game/guests/Customer.h"
#include "game/progression/TutorialCamFollow.h"
#include "game/progression/UpgradeCtrl.h"
#include "game/staff/Receptionist.h"
#include "game/player/CameraCtrl.h"
#include "game/cash/LyingCash.h"
#include "game/map/MapCtrl.h"
#include "game/facilities/ReceptionLine.h"
#include "game/facilities/Room.h"
#include "game/cash/SortMoneyInContainer.h"
#include "game/world/Tags.h"
#include "tesk/EventDispatcherExtension.h"
#include "tesk/Logs.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Reception);

void Reception::Bind(engine::FieldBinder& b) {
    b.Field("waitingPoss", waitingPoss);
    b.Field("putMoneyPos", putMoneyPos);
    b.Field("isAuto", isAuto);
    b.Field("countdown", countdown);
    b.Field("cashTemplate", cashTemplate);
    b.Field("receptionists", receptionists);
    b.Field("servedAmount", servedAmount);
    // Checked after the field is read. TakeSpecialOrderTurn compares an already raised count with
    // it, so 0 or less would act just like 1.
    if (servedAmount < 1) b.Fail("servedAmount", "expected a whole number of at least 1");
    b.Field("sort", sort);
    b.Field("interactBoxCollider", interactBoxCollider);
    b.Field("callCustomerArea", callCustomerArea);
    b.Field("upgradeCtrl", upgradeCtrl);
    b.Field("tutorialCam", tutorialCam);
    b.Field("instruction", instruction);
}

bool Reception::InTutorial() { return Tesk::UserData::Inventory().isTutorial; }

// Looked up on first need and kept. The result can still be null, which CheckIn allows for.
TutorialCamFollow* Reception::Tour() {
    if (!tutorialCam) tutorialCam = TutorialCamFollow::Instance();
    return tutorialCam.Get();
}

void Reception::OnCreate() {
    // Rooms announce themselves as soon as they are free, also before play begins.
    Tesk::EventDispatcherExtension::AddListener(this, &Reception::CallCustomer);
    Tesk::EventDispatcherExtension::AddListener<EventDefine::CanCallOrder>(this, &Reception::OpenSpecialCustomerMech);
}

void Reception::OnStart() {
    if (sort) LyingCash::FloorOnto(*sort);   // what lay on the floor when the game was closed
    if (receptionists.empty())
        for (auto* found : scene().FindObjectsOfType<Receptionist>(true)) receptionists.emplace_back(found);
    // Receptionists hired in an earlier session start working again.
    const Tesk::Inventory inventory = Tesk::UserData::Inventory();
    for (const auto& owned : inventory.unlocked)
        for (auto& receptionist : receptionists)
            if (receptionist && receptionist->Info.id == owned.id) {
                // Has to happen before the queue below is built, because that takes only
                // receptionists who are active and enabled.
                receptionist->gameObject().SetActive(true);
                if (auto* data = GameData::Instance())
                    data->UnlockLevels(owned.id, 1);
                receptionist->Info.lv = 1;
            }
    if (!inventory.isTutorial && instruction) instruction->SetActive(false);

    receptionistQueue.clear();
    for (auto& receptionist : receptionists)
        if (receptionist && receptionist->IsActiveAndEnabled()) receptionistQueue.push_back(receptionist);
    // With a receptionist at work neither listener below is added, so the desk calls no guests to
    // its own line.
    if (!receptionistQueue.empty()) {
        AutoCall();
    } else {
        Tesk::EventDispatcherExtension::AddListener<EventDefine::OnStartGame>(this, &Reception::OnStartGame);
        // Automatic with nobody working yet: DealRooms idles and rooms pile up in canUseRoom until
        // HireMoreReceptionist fills the queue.
        if (isAuto) AutoCall();
        else Tesk::EventDispatcherExtension::AddListener(this, &Reception::OnHavingCustomerComing);
    }
    if (upgradeCtrl) {
        upgradeCtrl->gameObject().SetActive(true);
        upgradeCtrl->SetEnabled(true);
    }
}

void Reception::CallCustomer(const EventDefine::CanUseEvent& e) {
    if (!mapCtrl)
        if (auto* found = scene().FindObjectOfType<MapCtrl>(true)) mapCtrl = found;
    // Already dealt to a receptionist, who hands it out: listing it again would give it twice.
    for (auto& receptionist : receptionists)
        if (receptionist && ReceptionLine::Contains(receptionist->canUseRoom, static_cast<const Room*>(e.room.Get()))) return;
    // A room announced twice is listed once, so two guests cannot be sent to it from this list.
    ReceptionLine::AddOnce(canUseRoom, e.room.Get());
    if (isAuto) return;
    // EndCall switches the zone off when the last room is gone; a new room is what brings it back.
    if (interactBoxCollider) interactBoxCollider->SetEnabled(true);
    if (is1stCustomer && instruction && InTutorial()) instruction->SetActive(true);
}

void Reception::OpenSpecialCustomerMech() { isOpenSpecialOrder = true; }

void Reception::OnStartGame() {
    if (isAuto) return;
    servedCount = 0;
    if (!mapCtrl)
        if (auto* found = scene().FindObjectOfType<MapCtrl>(true)) mapCtrl = found;
    if (InTutorial()) is1stCustomer = true;
    // Rooms may have been offered already, whichever listener of the start heard it first.
    if (is1stCustomer && instruction && !canUseRoom.empty()) instruction->SetActive(true);
    // One request per place that exists, so the line starts as long as waitingPoss; CheckIn later
    // asks for one guest per guest taken.
    for (auto& place : waitingPoss)
        if (place)
            Tesk::EventDispatcherExtension::Dispatch(this, EventDefine::OnHavingEmptySlot{place->position(), nullptr});
}

void Reception::OnHavingCustomerComing(const EventDefine::OnHavingCustomer& e) {
    // A guest meant for a receptionist's line must not stand in the desk's as well.
    if (isAuto || e.receptionist) return;
    ReceptionLine::AddOnce(waitingCustomers, e.customer.Get());
}

void Reception::ReArrangeWaitingQueue() { ReceptionLine::MoveUp(waitingCustomers, waitingPoss); }

void Reception::SetCountdown(float fill) {
    if (countdown) countdown->SetFillAmount(fill);
}

// --- By hand -------------------------------------------------------------------------------

void Reception::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag(Tags::Player)) StartCall();
}

void Reception::OnTriggerStay(engine::Collider& other) {
    if (other.CompareTag(Tags::Player)) OnCalling();
}

void Reception::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag(Tags::Player)) EndCall();
}

void Reception::StartCall() {
    if (isInteracting || isAuto) return;
    isInteracting = true;
}

void Reception::OnCalling() {
    if (!isInteracting || isAuto) return;
    // An entry that is gone would make an empty list look filled: the ring would run full, CheckIn
    // would find nothing to take, and EndCall would still reset the ring.
    ReceptionLine::DropGone(waitingCustomers);
    ReceptionLine::DropGone(canUseRoom);
    const char* missing = waitingCustomers.empty() ? "WaitingCustomers.Count = 0"
                          : canUseRoom.empty()     ? "canUseRoom.Count = 0"
                                                   : nullptr;
    if (missing) {
        // Once per stay: the player may stand here for a long time.
        if (!loggedWaiting) ::Logs::LogError(missing);
        loggedWaiting = true;
        return;
    }
    // With a physics step of 0.02 s the ring grows by 0.02 a step and fills after about 50 steps.
    if (taketime < CheckInTime) {
        taketime += engine::Time::fixedDeltaTime();
        SetCountdown(taketime / CheckInTime);
    }
    if (taketime < CheckInTime) return;
    // The room has to be taken before EndCall runs, because EndCall decides from what is left in
    // canUseRoom whether the zone stays on.
    CheckIn();
    EndCall();
}

void Reception::CheckIn() {
    if (auto* sfx = Tesk::SFX::Instance()) {
        sfx->PlaySound(Tesk::SoundEvent::CheckIn);
        sfx->Vibrate(false);
    }
    Customer* guest = ReceptionLine::CheckIn(waitingCustomers, canUseRoom, this, Cash());
    if (!guest) return;
    ++checkIns;
    if (is1stCustomer && InTutorial()) {
        if (instruction) instruction->SetActive(false);
        is1stCustomer = false;
        // The tour shows the first guest's way; without a tour the camera stays with the player.
        if (auto* tour = Tour()) {
            StartRoutine(tour->ShowTheFirstCustomer(guest));
            if (auto* cameras = CameraCtrl::Instance()) cameras->TurnOnTutCam();
        }
    }
    Tesk::EventDispatcherExtension::Dispatch(this, EventDefine::OnHavingEmptySlot{});
    ReArrangeWaitingQueue();
}

// Ends both an early exit and a finished check-in, and tells them apart by taketime. Leaving at
// 0.4 keeps 0.4, so the next visit needs 0.6 more; after a check-in taketime has reached
// CheckInTime and starts again from 0.
void Reception::EndCall() {
    if (!isInteracting) return;
    isInteracting = false;
    loggedWaiting = false;
    if (canUseRoom.empty() && interactBoxCollider) interactBoxCollider->SetEnabled(false);
    if (taketime < CheckInTime) return;   // left early: the progress is kept for the next visit
    taketime = 0;
    SetCountdown(0);
    // Standing on, the player checks in the next guest a second later.
    if (!canUseRoom.empty() && !isAuto) isInteracting = true;
}

// The result refers to cashTemplate and waitingPoss instead of copying them, so it must not
// outlive the desk.
ReceptionLine::CheckInCash Reception::Cash() const {
    return {cashTemplate, putMoneyPos.Get(), waitingPoss, sort.Get(), "Reception"};
}

void Reception::PayToCheckIn(Room* room) {
    if (room) ReceptionLine::PayToCheckIn(*room, Cash());
}

// With servedAmount 3 the count goes 1, 2, and the third check-in gets the order and sets it back
// to 0. While an order is unserved the method returns before counting. The caller must store the
// guest in specialOrderCustomer on true, or a second order could start beside the first.
bool Reception::TakeSpecialOrderTurn() {
    if (!isOpenSpecialOrder) return false;
    if (specialOrderCustomer && !specialOrderCustomer->IsServed()) return false;
    if (++servedCount < servedAmount) return false;
    servedCount = 0;
    return true;
}

// --- Automatic -----------------------------------------------------------------------------

void Reception::AutoCall() {
    if (callCustomerArea) callCustomerArea->SetActive(false);
    if (interactBoxCollider) interactBoxCollider->SetEnabled(false);
    isAuto = true;
    // New guests come through the receptionists' lines only.
    for (auto& guest : waitingCustomers)
        if (guest) engine::Destroy(&guest->gameObject());
    // Only the guests are dropped. Rooms still in canUseRoom stay listed for DealRooms.
    waitingCustomers.clear();
    // AutoCall can be reached more than once; a second dealer would break the pace of one room a
    // frame.
    if (!IsRoutineRunning(dealer)) dealer = StartRoutine(DealRooms());
}

// With rooms A, B, C and two receptionists, the first gets A, the second B and the first C, over
// three frames.
engine::Routine Reception::DealRooms() {
    for (;;) {
        ReceptionLine::DropGone(canUseRoom);
        std::erase_if(receptionistQueue, [](const engine::Ref<Receptionist>& r) { return !r; });
        if (!canUseRoom.empty() && !receptionistQueue.empty()) {
            // Copied, not referenced, because pop_front destroys the entry at the front.
            engine::Ref<Receptionist> receptionist = receptionistQueue.front();
            receptionistQueue.pop_front();
            Room* room = ReceptionLine::TakeFirst(canUseRoom);
            receptionist->AddRoomToList(room);
            receptionistQueue.push_back(receptionist);
        }
        // Outside the condition on purpose: a pass with nothing to deal must also yield, or the
        // loop would never give the frame back.
        co_await engine::NextFrame();
    }
}

void Reception::HireMoreReceptionist() {
    // Built anew so that a new receptionist joins and nobody is queued twice; the turn starts
    // again from the first. A running DealRooms reads this same queue and needs no restart.
    receptionistQueue.clear();
    for (auto& receptionist : receptionists)
        if (receptionist && receptionist->IsActiveAndEnabled()) {
            receptionist->Unlock();
            receptionistQueue.push_back(receptionist);
        }
    if (!isAuto) AutoCall();
}

void Reception::DeleteRoomForVIP(Room* room) {
    // CallCustomer does not list a room that a receptionist holds, so the search can stop at the
    // first list that gives it up.
    if (ReceptionLine::Remove(canUseRoom, room)) return;
    for (auto& receptionist : receptionists)
        if (receptionist && receptionist->RemoveRoomToList(room)) return;
}

}  // namespace Halvane::Brumalo
