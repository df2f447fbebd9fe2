/*
 * Sells one closed part of the inn and opens it once paid for. ResolveTarget takes the catalogue
 * id from the component on expandArea that matches areaType, and Show offers the point only while
 * that object is inactive. On completion OnCompleted hides the point, Open activates the part,
 * grows the map and saves the part to the inventory, and FinishPurchase closes the sale.
 */
#include "game/progression/ExpandArea.h"

#include "app/UserData.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "game/EventDefine.h"
#include "game/progression/TutorialCamFollow.h"
#include "game/map/Area.h"
#include "game/map/MapCtrl.h"
#include "game/facilities/Parking.h"
#include "game/facilities/Restaurant.h"
#include "tesk/EventDispatcherExtension.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(ExpandArea);

using Tesk::EventDispatcherExtension;

void ExpandArea::Bind(engine::FieldBinder& b) {
    AUpgrade::Bind(b);
    b.Field("lockCanvas", lockCanvas);
    b.Field("expandArea", expandArea);
    b.Field("areaType", areaType);
}

void ExpandArea::ResolveTarget() {
    // The level is set even without a target; id keeps its earlier value when expandArea or the
    // matching component is missing.
    lv = 1;
    if (!expandArea) return;
    switch (areaType) {
    case AreaType::Parking:
        if (auto* parking = expandArea->GetComponent<Parking>()) id = parking->Info.id;
        break;
    case AreaType::Restaurant:
        if (auto* restaurant = expandArea->GetComponent<Restaurant>()) id = restaurant->Info.id;
        break;
    case AreaType::RoomArea:
        if (auto* area = expandArea->GetComponent<Area>()) id = area->Info.id;
        break;
    }
}

bool ExpandArea::CheckToShow() { return expandArea && !expandArea->activeSelf(); }

void ExpandArea::Show() {
    AUpgrade::Show();
    // Done before the open check, so the lock cover goes even when the part is already open and
    // the point hides again.
    if (lockCanvas) lockCanvas->SetActive(false);
    if (!CheckToShow()) Hide();
    else QueueForTour();
}

void ExpandArea::OnCompleted() {
    Hide();
    if (expandArea) Open(Map());
    FinishPurchase();
}

// Needs a non-null expandArea, which OnCompleted checks. map may be null: the map is then not
// grown, but the part is still activated and saved.
void ExpandArea::Open(MapCtrl* map) {
    expandArea->SetActive(true);
    switch (areaType) {
    case AreaType::Parking:
        if (auto* parking = expandArea->GetComponent<Parking>()) {
            if (map) map->ExpandParking();
            parking->Unlock();
            Tesk::UserData::Inventory().SaveItem({parking->Info.id, ObjectType::Parking, 1, 1}, true);
        }
        break;
    case AreaType::Restaurant:
        if (auto* restaurant = expandArea->GetComponent<Restaurant>()) {
            if (map) map->ExpandRestaurant();
            restaurant->Unlock();
            Tesk::UserData::Inventory().SaveItem({restaurant->Info.id, ObjectType::Restaurant, 1, 1}, true);
            if (auto* tour = TutorialCamFollow::Instance()) tour->ShowRestaurant();
        }
        break;
    case AreaType::RoomArea:
        if (auto* area = expandArea->GetComponent<Area>()) {
            if (map) map->ExpandArea(area);
            Tesk::UserData::Inventory().SaveItem({area->Info.id, ObjectType::Area, 1, 1}, true);
            // Sent last, so listeners run when the area object is already active and its save has
            // been requested.
            EventDispatcherExtension::Dispatch(this, EventDefine::OnExpandedArea{area->Info.id});
        }
        break;
    }
}

}  // namespace Halvane::Brumalo
