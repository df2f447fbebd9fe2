/*
 * Takes the camera from the player to show a place, person or upgrade point, then gives it back.
 * TurnOnCamToFollow and TurnOffCam are the pair the views go through: they switch the rig, the
 * player's movement, the skip button and isBusy together. QueueLoop, started in OnCreate, serves
 * the views from AddToShow one by one, while the staff, restaurant and storage views end through a
 * timed StopShow. The onsen, toilet and first-guest sequences are routines that run on the
 * caller's component.
 */
#include "game/progression/TutorialCamFollow.h"

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/FieldBinder.h"
#include "engine/Time.h"
#include "game/player/CameraCtrl.h"
#include "game/player/PlayerInputCtrl.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(TutorialCamFollow);

namespace {
// The engine's newest tour.
struct CurrentTour {
    engine::Ref<TutorialCamFollow> tour;
};
// Kept in the engine's slots rather than in a static variable, so the current tour belongs to the
// engine instance.
engine::Ref<TutorialCamFollow>& Current() { return engine::Engine::Instance().slots().Get<CurrentTour>().tour; }
}  // namespace

TutorialCamFollow* TutorialCamFollow::Instance() { return Current().Get(); }

void TutorialCamFollow::Bind(engine::FieldBinder& b) {
    b.Field("skipBtn", skipBtn);
    b.Field("player", player);
    b.Field("showTime", showTime);
    b.Field("room11", room11);
    b.Field("wc1", wc1);
    b.Field("restaurant", restaurant);
    b.Field("towelPos", towelPos);
    b.Field("paperPos", paperPos);
    b.Field("onsen1", onsen1);
    b.Field("upgradeAreaOffset", upgradeAreaOffset);
    b.Field("bedroom1Offset", bedroom1Offset);
    b.Field("toiletViewOffset", toiletViewOffset);
    b.Field("storageView", storageView);
    b.Field("onsenView", onsenView);
    b.Field("staffViewOffset", staffViewOffset);
    b.Field("bedroomViewOffset", bedroomViewOffset);
    b.Field("customerOffset", customerOffset);
}

void TutorialCamFollow::OnCreate() {
    // Only one tour may live: two would both drive the player's movement and the camera. The
    // newest wins.
    if (TutorialCamFollow* older = Current().Get(); older && older != this) engine::Destroy(older);
    Current() = this;
    isBusy = false;
    if (skipBtn) {
        // The listener holds a Ref, so a click after the tour is gone does nothing.
        engine::Ref<TutorialCamFollow> self(this);
        skipBtn->onClick.AddListener([self] {
            if (self) self->Skip();
        });
        skipBtn->gameObject().SetActive(false);   // shown only while the tour has the camera
    }
    cam = GetComponent<engine::CameraRig>();
    StartRoutine(QueueLoop());
}

void TutorialCamFollow::AddToShow(View view) {
    // Only waiting views are compared. The one on screen has already left the queue, so an equal
    // view can be queued again.
    for (const View& queued : waitToShows)
        if (queued == view) return;
    waitToShows.push_back(std::move(view));
}

void TutorialCamFollow::TurnOnCamToFollow(View view) {
    // Without a rig nothing is changed, so the player is never frozen by a view that cannot be
    // shown.
    if (!cam) return;
    cam->target = view.obj;
    cam->SetEnabled(true);
    if (player) player->SetMoveable(false);
    if (skipBtn) skipBtn->gameObject().SetActive(true);
    isBusy = true;
}

void TutorialCamFollow::TurnOffCam() {
    if (cam) {
        cam->SetEnabled(false);
        // Movement is given back only where TurnOnCamToFollow could have taken it, that is, when a
        // rig exists.
        if (player) player->SetMoveable(true);
        cam->target = nullptr;
    }
    if (skipBtn) skipBtn->gameObject().SetActive(false);
    if (auto* cameras = CameraCtrl::Instance()) cameras->TurnOnPlayerCam();
    isBusy = false;
}

void TutorialCamFollow::ShowStaff(engine::Transform* obj) {
    TurnOnCamToFollow(View{obj, staffViewOffset});
    Invoke("StopShow", showTime, [this] { StopShow(); });
}

void TutorialCamFollow::ShowRestaurant() {
    TurnOnCamToFollow(View{restaurant, upgradeAreaOffset});
    Invoke("StopShow", showTime, [this] { StopShow(); });
}

void TutorialCamFollow::ShowStorage(bool towelTut) {
    TurnOnCamToFollow(View{towelTut ? towelPos : paperPos, storageView});
    Invoke("StopShow", showTime, [this] { StopShow(); });
}

void TutorialCamFollow::ShowUpgradeRoom(engine::Transform* obj) { TurnOnCamToFollow(View{obj, bedroomViewOffset}); }

void TutorialCamFollow::Skip() {
    waitToShows.clear();
    StopAllRoutines();
    // StopAllRoutines also ended the queue loop, so it must be started again or later views would
    // never be shown. The queue is already empty, so the new loop just waits.
    StartRoutine(QueueLoop());
    TurnOffCam();
}

// Waits until a view is queued and the camera is free. With showTime 3 and two views queued, the
// first shows for 3 s, the second follows without the camera going back to the player, and
// TurnOffCam runs after 6 s.
engine::Routine TutorialCamFollow::QueueLoop() {
    while (true) {
        while (waitToShows.empty() || isBusy) co_await engine::NextFrame();
        // Copied, because the erase below destroys the queue's own element.
        View view = waitToShows.front();
        waitToShows.erase(waitToShows.begin());
        TurnOnCamToFollow(view);
        co_await engine::WaitRealtime(showTime);
        if (!waitToShows.empty()) isBusy = false;   // the camera stays on for the next view
        else TurnOffCam();
    }
}

// The routines below run on another component, so they check after every wait that the tour lives.
engine::Routine TutorialCamFollow::ShowOnsen() {
    engine::Ref<TutorialCamFollow> self(this);
    TurnOnCamToFollow(View{onsen1, onsenView});
    co_await engine::WaitRealtime(showTime);
    // The shelf view sets its own timed end, so this routine does not turn the camera off.
    if (self) ShowStorage(true);
}

engine::Routine TutorialCamFollow::ShowWC() {
    engine::Ref<TutorialCamFollow> self(this);
    TurnOnCamToFollow(View{wc1, toiletViewOffset});
    co_await engine::WaitRealtime(showTime);
    if (self) ShowStorage(false);
}

// With showTime 3 the longest run is about 30 + 8 + 30 + 1 = 69 s, as each wait for the guest has
// its own timeout. A null customer counts as gone, so both waits end at once.
engine::Routine TutorialCamFollow::ShowTheFirstCustomer(ITourGuest* customer) {
    engine::Ref<TutorialCamFollow> self(this);
    engine::Ref<engine::Component> guest(customer ? &customer->GuestComponent() : nullptr);
    // Uses this tour directly, so after a wait it may be called only once self has been checked.
    auto followGuest = [&] {
        TurnOnCamToFollow(View{guest ? &guest->transform() : nullptr, customerOffset});
    };

    followGuest();
    co_await engine::WaitUntil(ServiceOrGone(guest, customer));
    if (!self) co_return;

    TurnOnCamToFollow(View{room11, bedroom1Offset});
    co_await engine::WaitRealtime(showTime + 5);
    if (!self) co_return;

    followGuest();
    co_await engine::WaitUntil(ServiceOrGone(guest, customer));
    if (!self) co_return;

    co_await engine::WaitRealtime(1);
    if (self) TurnOffCam();
}

std::function<bool()> TutorialCamFollow::ServiceOrGone(engine::Ref<engine::Component> guest, ITourGuest* customer) {
    // The deadline is fixed when the predicate is made, so each call starts a fresh
    // FirstGuestTimeout.
    const double giveUp = engine::Time::realtimeSinceStartup() + FirstGuestTimeout;
    return [guest, customer, giveUp] {
        // The guest check must come first: customer is a raw pointer and is valid only while the
        // guest component lives.
        return !guest || customer->IsUsingService() || customer->IsGoingHome() ||
               engine::Time::realtimeSinceStartup() >= giveUp;
    };
}

}  // namespace Halvane::Brumalo
