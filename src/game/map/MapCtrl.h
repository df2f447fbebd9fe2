#pragma once
// The map controller: switches on the owned inn-wide parts at start, keeps the services guests
// can be sent to, and sends each guest to its next service in its own area or a neighbour's.
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/GameEnums.h"

namespace Halvane::Brumalo {

class Area;
class BoosterCtrl;
class Customer;
class CustomerManager;
class Parking;
class Reception;
class Restaurant;
class Storage;
class UpgradeCtrl;

class MapCtrl : public engine::Component {
public:
    std::vector<Service> servableServices;        // no duplicates, in order of first addition
    std::vector<engine::Ref<Area>> areas;         // entry i is region i + 1, owned or not
    engine::Ref<Restaurant> restaurant;
    engine::Ref<Parking> parking;
    engine::Ref<Storage> storage;
    engine::Ref<Reception> reception;
    engine::Ref<UpgradeCtrl> upgradeCtrl;         // the inn-wide one
    engine::Ref<BoosterCtrl> boosterCtrl;
    engine::Ref<CustomerManager> customerManager;

    // Onsen and Toilet also switch the storage on; Toilet then shows its paper stand.
    void AddServableService(Service service);
    // A VIP guest only bathes; others get a uniform draw among the servable services.
    Service FindService(bool isVIP) const;
    // Sends the guest to its next service's line; None when nowhere takes it.
    Service ArrangeCustomerToService(Customer* customer);

    void ExpandArea(Area* area);   // a bought area becomes owned
    void ExpandRestaurant();       // the bought restaurant becomes servable
    void ExpandParking();

    bool IsTutorialCleanroom() const;   // the inventory's isTutorial flag

    // The start-up work of the first run; idempotent, so an area starting first can ask for it.
    void StartMap();

    void Bind(engine::FieldBinder& binder) override;
    void OnCreate() override;
    void OnStart() override { StartMap(); }

private:
    Area* AreaOfRegion(uint32_t region) const;   // null for 0, out of range or empty entries
    Service SendToWC(Customer* customer, Area* own);
    Service SendToOnsen(Customer* customer, Area* own, bool isVIP);

    bool mapStarted = false;
};

}  // namespace Halvane::Brumalo
