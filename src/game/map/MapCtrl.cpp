/*
 * Turns the inventory into switched-on areas and facilities, and decides where a guest goes after
 * its room. StartMap does the first part once, whichever area calls it first; servableServices
 * then grows as areas restore their parts or upgrades open new ones. ArrangeCustomerToService
 * draws from that list, asks the facility to take the guest and starts the walk itself. None means
 * nobody took the guest, and the caller must then deal with it.
 */
#include "game/map/MapCtrl.h"

#include <algorithm>

#include "app/UserData.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "game/catalogue/GameData.h"
#include "game/guests/Customer.h"
#include "game/guests/CustomerManager.h"
#include "game/guests/CustomerVIP.h"
#include "game/progression/BoosterCtrl.h"
#include "game/progression/UpgradeCtrl.h"
#include "game/map/Area.h"
#include "game/facilities/Parking.h"
#include "game/facilities/Reception.h"
#include "game/facilities/Restaurant.h"
#include "game/facilities/Room.h"
#include "game/facilities/Storage.h"
#include "tesk/Logs.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(MapCtrl);

namespace {

// Sets both the object and the component, since either one being off keeps it from running. Null
// is accepted, so unset references need no test.
void SwitchOn(engine::Component* component) {
    if (!component) return;
    component->gameObject().SetActive(true);
    component->SetEnabled(true);
}

}  // namespace

void MapCtrl::Bind(engine::FieldBinder& b) {
    b.Field("areas", areas);
    b.Field("restaurant", restaurant);
    b.Field("parking", parking);
    b.Field("storage", storage);
    b.Field("reception", reception);
    b.Field("upgradeCtrl", upgradeCtrl);
    b.Field("boosterCtrl", boosterCtrl);
    b.Field("customerManager", customerManager);
}

void MapCtrl::OnCreate() { GameData::Instance()->LoadExpandAreaStatus(); }

void MapCtrl::StartMap() {
    if (mapStarted) return;
    // Set before any work: an area switched on below calls StartMap from its own start and must
    // find it already done.
    mapStarted = true;
    auto* data = GameData::Instance();
    // Read before any area is switched on, because Area::RestoreOwned asks the bath and toilet
    // block for their amounts.
    data->GetDataRemainAmountInToilet();
    data->GetDataRemainAmountInOnsen();

    // A copy, so the loop is not disturbed if an Unlock call below changes the stored list.
    auto inventory = Tesk::UserData::Inventory();
    SwitchOn(reception.Get());
    for (const auto& owned : inventory.unlocked) {
        switch (owned.type) {
        case ObjectType::Area:
            for (auto& area : areas)
                if (area && area->Info.id == owned.id) {
                    SwitchOn(area.Get());
                    area->Unlock();
                }
            break;
        case ObjectType::Restaurant:
            if (restaurant) {
                SwitchOn(restaurant.Get());
                restaurant->Unlock();
            }
            break;
        case ObjectType::Storage:
            if (storage) {
                SwitchOn(storage.Get());
                storage->Unlock();
            }
            break;
        case ObjectType::Parking:
            if (parking) {
                SwitchOn(parking.Get());
                parking->Unlock();
            }
            break;
        default: break;   // the areas and the facilities restore the rest
        }
    }
    // Tested after the loop, so it covers a restaurant just restored as well as one already on in
    // the scene. Baths and toilets are added by their areas.
    if (restaurant && restaurant->gameObject().activeInHierarchy()) AddServableService(Service::Restaurant);
    SwitchOn(upgradeCtrl.Get());
    SwitchOn(boosterCtrl.Get());
}

void MapCtrl::AddServableService(Service service) {
    // None is the answer "nowhere", never a place to send a guest.
    if (service == Service::None) return;
    // Each service is listed once, however many areas offer it. FindService draws by index, so a
    // second Onsen entry would raise its chance from one in three to two in four.
    if (std::find(servableServices.begin(), servableServices.end(), service) == servableServices.end())
        servableServices.push_back(service);
    // Only the bath and toilets go on to the storage, which is switched on for them even when it
    // was not restored as owned. This also runs when the service was already listed.
    if (service != Service::Onsen && service != Service::Toilet) return;
    if (!storage) return;
    if (!storage->gameObject().activeSelf()) storage->gameObject().SetActive(true);
    if (service == Service::Toilet) storage->ShowToiletPaperStand();
}

Service MapCtrl::FindService(bool isVIP) const {
    // The VIP is never drawn at random: it gets the bath when one is listed, otherwise None.
    if (isVIP) {
        bool bath = std::find(servableServices.begin(), servableServices.end(), Service::Onsen) != servableServices.end();
        return bath ? Service::Onsen : Service::None;
    }
    if (servableServices.empty()) return Service::None;
    // Relies on Range leaving out its upper bound: three services give index 0, 1 or 2. The empty
    // list is answered above.
    return servableServices[engine::Random::Range(0, static_cast<int>(servableServices.size()))];
}

// Regions count from 1, so region 3 is areas[2]; 0 or a number past the end gives null. The list
// must be kept in region order, as the area's own region field is not compared.
Area* MapCtrl::AreaOfRegion(uint32_t region) const {
    if (region == 0 || region > areas.size()) return nullptr;
    return areas[region - 1].Get();
}

Service MapCtrl::ArrangeCustomerToService(Customer* customer) {
    if (!customer) return Service::None;
    bool isVIP = dynamic_cast<CustomerVIP*>(customer) != nullptr;
    // The home area comes from the guest's room, so usingRoom must still be set here. Without it
    // only the restaurant can take the guest.
    Area* own = customer->usingRoom ? customer->usingRoom->area.Get() : nullptr;
    // One draw per call: when the chosen service refuses, no other is tried and the answer is
    // None.
    switch (FindService(isVIP)) {
    case Service::Restaurant: {
        if (!restaurant || !restaurant->ProcessCustomerHaveMealRequest(customer)) return Service::None;
        auto place = restaurant->GetWaitingSlot(customer);
        customer->GoToRestaurant(place, restaurant->lookAtTarget.Get());
        return Service::Restaurant;
    }
    case Service::Toilet: return SendToWC(customer, own);
    case Service::Onsen: return SendToOnsen(customer, own, isVIP);
    default: return Service::None;
    }
}

Service MapCtrl::SendToWC(Customer* customer, Area* own) {
    // Without its own area a guest has no neighbours to try.
    if (!own) return Service::None;
    // Use only on an area that has just accepted the guest, because fetching the place assumes its
    // toilet block exists.
    auto send = [customer](Area* area) {
        auto place = area->GetWaitingWCSlot(customer);
        customer->GoToWC(place, area->GetLookAtWCTarget());
        return Service::Toilet;
    };
    if (own->CallCustomerToWC(customer)) return send(own);
    // Neighbours are tried in their listed order and the first to accept wins. With neighbours 2
    // and 3 and the block of region 2 off, region 3 is asked next.
    for (uint32_t region : own->Neighbors())
        if (Area* area = AreaOfRegion(region); area && area != own && area->CallCustomerToWC(customer)) return send(area);
    return Service::None;
}

Service MapCtrl::SendToOnsen(Customer* customer, Area* own, bool isVIP) {
    if (!own) return Service::None;
    auto sendToLine = [customer](Area* area) {
        auto place = area->GetWaitingOnsenSlot(customer);
        customer->GoToOnsen(place, area->GetLookAtOnsenTarget());
        return Service::Onsen;
    };
    if (own->CallCustomerToOnsen(customer)) {
        // The VIP goes straight to a place and skips the line; it gets here only if the bath
        // accepted the request first.
        if (isVIP) {
            if (auto* slot = own->GetVIPOnsenSlot(customer)) {
                customer->MoveToOnsen(slot, own->GetLookAtOnsenTarget(), own->GetChangeClothesPos());
                return Service::Onsen;
            }
        }
        // A bath without places has nothing to give the VIP; it then waits in line like anyone,
        // if the line has room.
        if (own->CallCustomerToOnsenLine(customer)) return sendToLine(own);
    }
    // In a neighbour's line the VIP is an ordinary guest: a full line does not take it either.
    for (uint32_t region : own->Neighbors())
        if (Area* area = AreaOfRegion(region); area && area != own && area->CallCustomerToOnsenLine(customer))
            return sendToLine(area);
    // Reached when the home bath and every neighbour's line refused the guest.
    return Service::None;
}

void MapCtrl::ExpandArea(Area* area) {
    // Marks the area as owned and no more; switching its object on, as StartMap does, is not part
    // of this call.
    if (area) area->Unlock();
}

void MapCtrl::ExpandRestaurant() {
    // A restaurant found in the scene replaces the bound one; when the search finds nothing, the
    // old reference stays. The error is logged only when neither exists, and the service is then
    // not offered.
    if (auto* found = scene().FindObjectOfType<Restaurant>()) restaurant = engine::Ref<Restaurant>(found);
    if (!restaurant) {
        ::Logs::LogError("No restaurant in the scene to open.");
        return;
    }
    AddServableService(Service::Restaurant);
}

void MapCtrl::ExpandParking() {
    if (auto* found = scene().FindObjectOfType<Parking>()) parking = engine::Ref<Parking>(found);
}

// Answers for the tutorial as a whole: no room is looked at.
bool MapCtrl::IsTutorialCleanroom() const { return Tesk::UserData::Inventory().isTutorial; }

}  // namespace Halvane::Brumalo
