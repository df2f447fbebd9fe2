#pragma once
// One area of the inn: its bedrooms, bath, toilet block and cleaner. Restores them from the
// inventory when it first runs and carries out the area's paid upgrades.
#include <cstdint>
#include <string>
#include <vector>

#include "app/ObjectData.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "game/EventDefine.h"

namespace Halvane::Brumalo {

class Cleaner;
class Customer;
class MapCtrl;
class Onsen;
class OnsenSlot;
class Room;
class UpgradeCtrl;
class WC;

class Area : public engine::Component {
public:
    engine::Ref<MapCtrl> mapCtrl;                           // found in the scene when unset
    std::vector<engine::Ref<Room>> rooms;                   // after start: the switched-on rooms only
    engine::Ref<Onsen> onsen;
    engine::Ref<WC> wc;
    engine::Ref<Cleaner> cleaner;
    engine::Ref<UpgradeCtrl> upgradeCtrl;                   // switched on when the area starts
    uint32_t region = 0;                                    // from 1
    std::vector<uint32_t> nearestToFurthestRegion;          // other regions, nearest first
    Tesk::ObjectData Info;                                  // lv 1 once owned
    std::vector<engine::Ref<engine::SceneObject>> hideWalls;
    int32_t restaurantWaitingPosAmount = 0;

    uint32_t Region() const { return region; }
    const std::vector<uint32_t>& Neighbors() const { return nearestToFurthestRegion; }
    Cleaner* GetCleaner() const;

    // False while the facility is off; otherwise whether it takes the guest.
    bool CallCustomerToOnsen(Customer* customer) const;
    // False while the bath is off; otherwise whether its line has room for the guest, the VIP too.
    bool CallCustomerToOnsenLine(Customer* customer) const;
    bool CallCustomerToWC(Customer* customer) const;
    engine::Vector3 GetWaitingOnsenSlot(Customer* customer);
    OnsenSlot* GetVIPOnsenSlot(Customer* customer);
    engine::Transform* GetLookAtOnsenTarget() const;
    engine::Transform* GetChangeClothesPos() const;
    engine::Vector3 GetWaitingWCSlot(Customer* customer);
    engine::Transform* GetLookAtWCTarget() const;

    void Unlock();   // owned: catalogue level 1 unlocked, Info.lv = 1
    void ExpandOnsen();
    void ExpandToilet();
    void ExpandRoom(Room* room);
    void HireCleaner();
    void UpgradeCleaner(uint32_t look);
    void UpgradeRoom(Room* room, uint32_t look);

    void Bind(engine::FieldBinder& binder) override;
    void OnEnable() override;
    void OnStart() override;

private:
    MapCtrl* Map();
    void OnStartGame();
    void OnNeedClean(const EventDefine::NeedCleanEvent& e);
    void HideWalls();      // and rebuilds the navigation mesh when it opened a built one
    void RestoreOwned();
    void RereadRooms();
    void RaiseRestaurantWaitingPlaces();
};

}  // namespace Halvane::Brumalo
