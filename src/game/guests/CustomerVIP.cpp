/*
 * Runs one reusable guest through two phases, told apart by isCalled. Until it is called, the late
 * update and trigger overrides stand in for the base guest's: it walks, waves, and times the
 * player's presence until the offer opens. Accepting the offer leads to StartUseService, which
 * claims the room and flips the phase; from then on the same overrides hand on to Customer and add
 * the cash trail. DestroyItself only hides the object, so the next activation enters at OnEnable,
 * which must wipe whatever the last visit left.
 */
#include "game/guests/CustomerVIP.h"

#include "app/UserData.h"
#include "engine/Body.h"
#include "engine/Collider.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/NavAgent.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "game/guests/CustomerManager.h"
#include "game/ui/OfferPanel.h"
#include "game/ui/UICtrl.h"
#include "game/facilities/Onsen.h"
#include "game/facilities/OnsenSlot.h"
#include "game/facilities/Reception.h"
#include "game/facilities/Restaurant.h"
#include "game/facilities/Room.h"
#include "game/facilities/ShokuTable.h"
#include "game/world/Tags.h"
#include "game/facilities/Toilet.h"
#include "game/facilities/WC.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(CustomerVIP);

void CustomerVIP::Bind(engine::FieldBinder& b) {
    Customer::Bind(b);
    b.Field("interactCollider", interactCollider);
    b.Field("waitingPos", waitingPos);
    b.Field("room", room);
    b.Field("avatar", avatar);
    b.Field("onsenArea1", onsenArea1);
    b.Field("wc1", wc1);
    b.Field("restaurant", restaurant);
    b.Field("customerManager", customerManager);
    b.Field("reception", reception);
    b.Field("interactTime", interactTime);
    b.Field("capsuleCollider", capsuleCollider);
}

// The VIP's look is fixed: it keeps what its template shows.
void CustomerVIP::OnStart() {}

void CustomerVIP::OnEnable() {
    ForgetLastVisit();
    isCalled = false;
    isSpreading = false;
    isPopupShown = false;
    // Exits are not counted once the VIP is called, so a count left over from the last offer would
    // keep the next approach from arming.
    playerVolumes = 0;
    if (interactCollider) interactCollider->SetEnabled(true);
    if (capsuleCollider) capsuleCollider->SetEnabled(false);
    if (agent) agent->Warp(transform().position());
    isMoving = false;
    // Set before MoveTo, so that whatever the walk sets stands; OnLateUpdate needs both isWaiting
    // and isMoving to notice the arrival.
    isWaiting = true;
    actionDoing = ActionDoing::Waiting;
    if (waitingPos) MoveTo(waitingPos->position());
}

// Clears the guest's side only: the room, slot, table and toilet are not told, so they must have
// been released during the visit.
void CustomerVIP::ForgetLastVisit() {
    ChangeClothes(ClothesType::Default);
    TurnOffHalo();
    usingService = Service::None;
    usingRoom = nullptr;
    usingOnsenSlot = nullptr;
    usingTable = nullptr;
    usingToilet = nullptr;
    payedForOnsen = false;
    payedForToilet = false;
    if (model) model->SetLocalPosition(engine::Vector3::Zero());
}

void CustomerVIP::OnLateUpdate() {
    if (isCalled) {
        Customer::OnLateUpdate();
        return;
    }
    // isMoving is cleared below, so each walk ends in one wave and one count-down, not one per
    // frame.
    if (!isMoving || !isWaiting || !Arrived()) return;
    transform().SetRotation(engine::Quaternion::Euler(0, WaveYaw, 0));
    Play(WavingState);
    isMoving = false;
    if (customerManager) customerManager->StartShowCountDown();
}

// --- The approach ----------------------------------------------------------------------------

namespace {

// The tag is read from the body, so several colliders on the player's one body each count as the
// player.
bool IsPlayer(engine::Collider& other) {
    engine::Body* body = other.AttachedBody();
    return body && body->CompareTag(Tags::Player);
}

bool PanelOpen() {
    auto* ui = UICtrl::Existing();
    return ui && ui->HasActiving();
}

}  // namespace

void CustomerVIP::OnFixedUpdate() {
    Customer::OnFixedUpdate();
    // A pause keeps the time already counted: with interactTime 1, a panel opened after 0.4 s
    // leaves 0.6 s to stand once it closes.
    if (isCalled || isPopupShown || playerVolumes <= 0 || PanelOpen()) return;
    countDownTime -= engine::Time::fixedDeltaTime();
    if (countDownTime <= 0) ShowPopup();
}

void CustomerVIP::ShowPopup() {
    // Set before the panel is looked up, so a missing panel is not tried again every step; the
    // next entry into the zone clears it.
    isPopupShown = true;
    auto* ui = UICtrl::Existing();
    auto* panel = ui ? ui->Get<OfferPanel>() : nullptr;
    if (!panel) return;
    panel->SetPanelInfo(Title, Text, avatar, [](CustomerVIP* vip) {
        if (vip) vip->StartUseService(vip);
    }, this);
    ui->Show<OfferPanel>(true, {}, true, true);
}

// --- The visit -------------------------------------------------------------------------------

uint64_t CustomerVIP::BundleValue() const {
    const uint64_t most = Tesk::UserData::Inventory().FindTheMostExpensiveUnlocked();
    const bool bath = onsenArea1 && onsenArea1->gameObject().activeInHierarchy();
    // Whole-number division: 1200 gives 21 with the bath open and 61 without. The added 1 keeps a
    // bundle from being worth nothing.
    return most / (bath ? 60 : 20) + 1;
}

// The argument is ignored. Without a room the call changes nothing, and a second acceptance stops
// at isCalled.
void CustomerVIP::StartUseService(CustomerVIP*) {
    if (isCalled || !room) return;
    // Otherwise the manager's show time could run out during the visit and walk the VIP back to
    // startPos.
    if (customerManager) customerManager->StopShowCountDown();
    if (interactCollider) interactCollider->SetEnabled(false);
    if (capsuleCollider) capsuleCollider->SetEnabled(true);
    cashValue = BundleValue();
    // A room in use is already marked so and only needs its guest out; a free one must be marked
    // and reported to the reception here.
    if (room->Using()) {
        EvictGuestOf(*room);
    } else {
        room->SetUsing(true);
        room->SetClean();
        if (reception) reception->DeleteRoomForVIP(room.Get());
    }
    MoveToRoom(room.Get());
    isCalled = true;
    // Must be true before SpreadMoney, which otherwise returns without dropping or scheduling
    // anything.
    isSpreading = true;
    SpreadMoney();
}

// Gives back what the guest holds outside the room before sending it home: its table, toilet or
// bath place, or its place in line when it has none yet. With no other guest recorded, the room is
// just cleaned.
void CustomerVIP::EvictGuestOf(Room& taken) {
    Customer* guest = taken.usedCustomer.Get();
    if (guest && guest != this) {
        switch (guest->usingService) {
        case Service::Restaurant:
            if (guest->usingTable) guest->usingTable->SetUsing(false);
            else if (restaurant) restaurant->DeleteCustomerFromWaitingQueue(guest);
            break;
        case Service::Toilet:
            if (guest->usingToilet) guest->usingToilet->FreeToilet();
            else if (wc1) wc1->DeleteCustomerFromWaitingQueue(guest);
            break;
        case Service::Onsen:
            if (guest->usingOnsenSlot) guest->usingOnsenSlot->FreeOnsenSlot();
            else if (onsenArea1) onsenArea1->DeleteCustomerFromWaitingQueue(guest);
            break;
        case Service::None: break;
        }
    }
    taken.SetClean();
    if (guest && guest != this) {
        // Routines and delayed calls alike: a sleeper would otherwise still leave the room 5 s on.
        guest->CancelPending();
        guest->GoHome();
    }
}

void CustomerVIP::SpreadMoney() {
    if (!isSpreading) return;
    const engine::Vector3 at = transform().position();
    DropCash(cashValue, IncomeSource::Vip, nullptr, {at.x, BundleHeight, at.z}, at + BundleThrow, engine::Ease::InOutBack);
    // Each drop schedules the next. The name must match the one OnTriggerEnter cancels.
    Invoke("SpreadMoney", SpreadInterval, [this] { SpreadMoney(); });
}

// Shared by enter and exit, so whatever pauses the trail also resumes it. The gate is left out:
// passing it on the way home ends the trail.
bool CustomerVIP::PausesTrail(const engine::SceneObject& touched) {
    return touched.CompareTag(Tags::Water) || touched.CompareTag(Tags::NotWalkable);
}

void CustomerVIP::OnTriggerEnter(engine::Collider& other) {
    if (!isCalled) {
        // Only the step from 0 to 1 arms an approach; a second collider of the player entering
        // does not restart the time.
        if (IsPlayer(other) && playerVolumes++ == 0) {
            isPopupShown = false;
            countDownTime = interactTime;
        }
        return;
    }
    Customer::OnTriggerEnter(other);
    const engine::SceneObject& touched = other.gameObject();
    if (PausesTrail(touched) || (touched.CompareTag(Tags::Gate) && actionDoing == ActionDoing::GoingHome)) {
        isSpreading = false;
        // A drop left pending would run beside the chain that OnTriggerExit starts, doubling the
        // trail.
        CancelInvoke("SpreadMoney");
    }
}

void CustomerVIP::OnTriggerExit(engine::Collider& other) {
    if (!isCalled) {
        if (IsPlayer(other) && playerVolumes > 0) --playerVolumes;
        return;
    }
    Customer::OnTriggerExit(other);
    if (PausesTrail(other.gameObject()) && !isSpreading) {
        isSpreading = true;
        SpreadMoney();
    }
}

void CustomerVIP::DestroyItself() {
    isSpreading = false;
    // Ends the pending drops and calls while the object is still active, so none carries over into
    // the next visit.
    CancelPending();
    if (customerManager) customerManager->StartCooldown();
    gameObject().SetActive(false);
}

}  // namespace Halvane::Brumalo
