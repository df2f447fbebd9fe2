#pragma once
// The VIP guest: one guest object, reused for ever, that the guest manager shows after a delay.
// Its visit, in order:
//
//   shown      placed at the manager's startPos; walks to waitingPos and waves there; when the
//              manager's show time runs out it walks back to startPos and waves there, until called
//   approach   the player standing in its zone for interactTime opens the offer panel ("VIP",
//              "Huge Tip"); stepping out and back in arms a new approach
//   called     StartUseService: takes its fixed room at once, evicting whoever is in it, and
//              from then drops a bundle of cash behind it every SpreadInterval, paused in the water
//              and from the gate on the way out; sleeps, leaves the room like any guest and is
//              sent to the bath's first place (MapCtrl, Onsen::GetVIPSlot), then home
//   gone       DestroyItself, 60 s after it headed home: hidden, and the manager's cool-down starts
//
// Mends: an evicted guest that was sleeping used to leave the VIP's room 5 s later all the same
// (dirtying it and freeing it under the VIP): its pending calls are now cancelled with its
// routines. A VIP shown again starts its visit afresh: its room, service, outfit, fees paid and
// money trail from the visit before are forgotten. The offer waits while another panel is open.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "game/guests/Customer.h"

namespace Halvane::Brumalo {

class Onsen;
class Reception;
class Restaurant;
class WC;

class CustomerVIP : public Customer {
public:
    static constexpr const char* WavingState = "VIP_Waving";
    static constexpr float WaveYaw = -135;
    static constexpr float SpreadInterval = 0.55f;
    static constexpr float BundleFlyTime = 0.5f;
    static constexpr engine::Vector3 BundleThrow{0, -0.12f, -0.7f};   // from the VIP, where a bundle lands
    static constexpr float BundleHeight = 0.5f;
    static constexpr const char* Title = "VIP";
    static constexpr const char* Text = "Huge Tip";

    engine::Ref<engine::BoxCollider> interactCollider;     // where the player's presence opens the offer
    engine::Ref<engine::Transform> waitingPos;
    engine::Ref<Room> room;                                 // the one it always takes
    std::string avatar;                                     // the offer's picture
    engine::Ref<Onsen> onsenArea1;                          // open: bundles of a 60th, else a 20th
    engine::Ref<WC> wc1;
    engine::Ref<Restaurant> restaurant;
    engine::Ref<CustomerManager> customerManager;
    engine::Ref<Reception> reception;
    float interactTime = 1;
    engine::Ref<engine::CapsuleCollider> capsuleCollider;   // its walking body, on once called
    bool isPopupShown = false;
    bool isCalled = false;
    bool isSpreading = false;
    uint64_t cashValue = 0;                                 // one bundle, fixed at the call
    float countDownTime = 0;

    void ShowPopup();
    void StartUseService(CustomerVIP* ignored);             // the offer accepted
    void SpreadMoney();
    void DestroyItself() override;
    // The most expensive owned level over 60 while the first bath is open, else over 20, plus 1.
    uint64_t BundleValue() const;

    void Bind(engine::FieldBinder& binder) override;
    void OnStart() override;
    void OnEnable() override;
    void OnLateUpdate() override;
    void OnFixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void EvictGuestOf(Room& taken);
    void ForgetLastVisit();
    static bool PausesTrail(const engine::SceneObject& touched);
    int playerVolumes = 0;   // the player's volumes in its zone
};

}  // namespace Halvane::Brumalo
