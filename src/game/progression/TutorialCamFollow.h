#pragma once
// The guided camera tour: takes the view away from the player to show something new, freezing
// the player meanwhile. Upgrade points are queued and shown one after another for `showTime`
// seconds of real time each; the skip button ends the tour at once.
#include <functional>
#include <vector>

#include "engine/CameraRig.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "game/progression/ITourGuest.h"
#include "game/progression/View.h"

namespace Halvane::Brumalo {

class PlayerInputCtrl;

class TutorialCamFollow : public engine::Component {
public:
    // Real seconds after which the first-guest view stops waiting for a guest that never uses a service.
    static constexpr float FirstGuestTimeout = 30;

    engine::Ref<engine::ui::Button> skipBtn;
    engine::Ref<PlayerInputCtrl> player;
    float showTime = 3;   // seconds one view is shown
    engine::Ref<engine::Transform> room11, wc1, restaurant, towelPos, paperPos, onsen1;
    engine::Vector3 upgradeAreaOffset, bedroom1Offset, toiletViewOffset, storageView, onsenView,
        staffViewOffset, bedroomViewOffset, customerOffset;
    engine::Ref<engine::CameraRig> cam;   // the follow camera on the same object
    std::vector<View> waitToShows;        // the queue
    bool isBusy = false;                  // a view is being shown

    static TutorialCamFollow* Instance();   // the newest tour; null when none lives

    void AddToShow(View view);              // queued unless an equal view already is
    void TurnOnCamToFollow(View view);      // tour camera on, following view.obj; the player stops
    void ShowStaff(engine::Transform* obj); // these three end by themselves after showTime (game time)
    void ShowRestaurant();
    void ShowStorage(bool towelTut);        // towel shelf, else the toilet-paper shelf
    void ShowUpgradeRoom(engine::Transform* obj);   // no end of its own
    void StopShow() { TurnOffCam(); }
    void TurnOffCam();                      // the camera goes back to the player
    void Skip();                            // forgets the queue and gives the camera back

    // Run on the caller's component (caller->StartRoutine(tour->ShowOnsen())), in real time.
    engine::Routine ShowOnsen();            // bath, then towel shelf
    engine::Routine ShowWC();               // toilets, then paper shelf
    // The guest until it uses a service, the first bedroom, the guest again until it uses one.
    engine::Routine ShowTheFirstCustomer(ITourGuest* customer);

    void Bind(engine::FieldBinder& binder) override;
    void OnCreate() override;

private:
    engine::Routine QueueLoop();
    // True once the guest uses a service, heads home or is gone, or FirstGuestTimeout has passed.
    static std::function<bool()> ServiceOrGone(engine::Ref<engine::Component> guest, ITourGuest* customer);
};

}  // namespace Halvane::Brumalo
