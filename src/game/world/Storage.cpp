/*
 * Restores the storage's loaders at start and handles hiring and raising them later. The
 * catalogue's unlocked flags carry the state: a locked level 1 marks a loader as newly switched
 * on, and a locked level 3 marks one that can still be raised. The loaders list is a snapshot that
 * CollectLoaders rebuilds at start and at each hire, and GetUpgradeableLoader searches that
 * snapshot.
 */
#include "game/world/Storage.h"

#include "app/UserData.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "game/GameData.h"
#include "game/progression/TutorialCamFollow.h"
#include "game/progression/UpgradeCtrl.h"
#include "game/staff/Loader.h"
#include "game/world/ObjectDataFields.h"
#include "game/world/OwnedChildren.h"
#include "game/world/WallsDown.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Storage);

namespace {

// A loader whose catalogue entry for this level is unlocked counts as fully raised.
constexpr uint32_t TopLoaderLevel = 3;

void MarkEveryLevel(const Loader& loader) {
    for (uint32_t level = 1; level <= TopLoaderLevel; ++level)
        if (auto* info = GameData::Instance()->GetObject(loader.Info.id, level)) info->Unlock();
}

}  // namespace

void Storage::Unlock() {
    if (auto* level = GameData::Instance()->GetObject(Info.id, 1)) level->Unlock();
    Info.lv = 1;
    Tesk::UserData::Inventory().SaveItem({Info.id, ObjectType::Storage, 1, 1}, true);
}

void Storage::ShowToiletPaperStand() {
    if (toiletPaperStand) toiletPaperStand->SetActive(true);
    // The stand appears regardless of the tutorial; only the arrow depends on the saved flag.
    if (fillToiletTutorialArrow && Tesk::UserData::Inventory().isFillToiletPaperTutorial)
        fillToiletTutorialArrow->SetActive(true);
}

void Storage::OnStart() {
    TakeDownWalls(hideWalls);
    bool first = true;
    ForEachOwnedChild<Loader>(*this, ObjectType::Loader, [&first](Loader& loader, const Tesk::ObjectData& owned) {
        loader.gameObject().SetActive(true);
        loader.UnlockLevel(owned.lv, owned.visualChosen);
        // Just the first loader visited keeps its higher levels locked, so GetUpgradeableLoader
        // passes over the others after a restore too.
        if (!first) MarkEveryLevel(loader);   // as when it was hired
        first = false;
    });
    // Runs after the restore loop, so that the loaders just switched on are in the list.
    CollectLoaders();
    if (upgradeCtrl) upgradeCtrl->SetEnabled(true);
}

void Storage::CollectLoaders() {
    // Cleared first, so repeated calls do not list a loader twice.
    loaders.clear();
    for (auto* loader : GetComponentsInChildren<Loader>()) loaders.emplace_back(loader);
}

Loader* Storage::GetUpgradeableLoader() {
    for (auto& loader : loaders) {
        if (!loader) continue;
        // The test reads the catalogue flag, not the loader's own Info.lv. A loader without a
        // level 3 entry is passed over.
        auto* top = GameData::Instance()->GetObject(loader->Info.id, TopLoaderLevel);
        if (top && !top->unlocked) return loader.Get();
    }
    return nullptr;
}

void Storage::HireLoader() {
    // Refreshed here because the loader being hired was switched on after the last snapshot.
    CollectLoaders();
    // A lone loader is the first hire: only level 1 is unlocked directly here, without
    // MarkEveryLevel, which would rule out later raises.
    if (loaders.size() == 1) {
        if (auto* level = GameData::Instance()->GetObject(loaders[0]->Info.id, 1)) level->Unlock();
        loaders[0]->Upgrade(1);
        return;
    }
    for (auto& loader : loaders) {
        auto* level = loader ? GameData::Instance()->GetObject(loader->Info.id, 1) : nullptr;
        // An unlocked level 1 means the loader was hired before. With A hired and B just switched
        // on, A is skipped and B is taken; marking B's levels makes the next hire skip it as well.
        if (!level || level->unlocked) continue;
        MarkEveryLevel(*loader);
        loader->Upgrade(1);
        return;
    }
}

void Storage::UpgradeLoader(uint32_t optionVisual) {
    auto* loader = GetUpgradeableLoader();
    if (!loader) return;
    loader->Upgrade(optionVisual);
    // Uses the loader picked before the raise, since a new search could find another one or none
    // once level 3 is unlocked.
    if (auto* tour = TutorialCamFollow::Instance()) tour->ShowStaff(&loader->transform());
}

void Storage::Bind(engine::FieldBinder& b) {
    ObjectDataFields::Bind(b, "Info", Info);
    b.Field("toiletPaperStand", toiletPaperStand);
    b.Field("fillToiletTutorialArrow", fillToiletTutorialArrow);
    b.Field("upgradeCtrl", upgradeCtrl);
    b.Field("hideWalls", hideWalls);
}

}  // namespace Halvane::Brumalo
