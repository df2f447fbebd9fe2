/*
 * Hands supply requests to the storage's loaders, and restores, hires and raises those loaders.
 * Requests enter needRefills from events and from one scan at start, and CheckUpdate prunes the
 * filled ones. StartAssigning gives a loader a coroutine that waits for open requests, moves them
 * into the loader's missions and starts them; the completion event then brings the loader back for
 * another round. The assigning list keeps a loader from having two such coroutines at once.
 * Unlocked catalogue levels record which loader can still be hired or raised.
 */
#include "game/facilities/Storage.h"

#include <algorithm>

#include "app/UserData.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/Scene.h"
#include "game/catalogue/GameData.h"
#include "game/progression/TutorialCamFollow.h"
#include "game/progression/UpgradeCtrl.h"
#include "game/staff/Loader.h"
#include "game/world/ObjectDataFields.h"
#include "game/map/OwnedChildren.h"
#include "game/supplies/RefillByAmount.h"
#include "game/map/WallsDown.h"
#include "tesk/EventDispatcherExtension.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Storage);

using Tesk::EventDispatcherExtension;

namespace {

// A request without a point counts as filled, so CheckUpdate drops it too.
bool StillNeeded(const EventDefine::NeedRefillEvent& e) { return e.needRefill && e.needRefill->NeedRefill(); }

// With its top level unlocked, a loader is passed over by GetUpgradeableLoader.
void MarkEveryLevel(const Loader& loader) {
    if (auto* data = GameData::Instance()) data->UnlockLevels(loader.Info.id, Loader::TopLevel);
}

}  // namespace

void Storage::Bind(engine::FieldBinder& b) {
    ObjectDataFields::Bind(b, "Info", Info);
    b.Field("hideWalls", hideWalls);
    b.Field("upgradeCtrl", upgradeCtrl);
    b.Field("fillTowelTutorialArrow", fillTowelTutorialArrow);
    b.Field("toiletPaperStand", toiletPaperStand);
    b.Field("fillToiletTutorialArrow", fillToiletTutorialArrow);
}

// Listening begins before OnStart, so a need can be announced and then found again by
// LearnOpenNeeds; AddNeedRefill lists an equal request once.
void Storage::OnCreate() {
    EventDispatcherExtension::AddListener(this, &Storage::AddNeedRefill);
    EventDispatcherExtension::AddListener(this, &Storage::AssignMission);
    EventDispatcherExtension::AddListener<EventDefine::OnStartGame>(this, &Storage::OnStartGame);
    EventDispatcherExtension::AddListener<EventDefine::OnStartFillTowelTutorial>(this, &Storage::ShowFillTowelTutorial);
}

void Storage::OnStart() {
    EventDispatcherExtension::AddListener<EventDefine::EndFillTowelTut>(this, &Storage::EndFillTowelTutorial, true);
    EventDispatcherExtension::AddListener<EventDefine::EndFillPaperTut>(this, &Storage::EndFillPaperTutorial, true);
    Info.lv = 1;
    TakeDownWalls(hideWalls);

    // The owned loaders come back at their levels. Only one of them is ever raised: the one
    // furthest up (the first in the scene when they stand level); the others keep level 1 and
    // get every level marked, as when they were hired.
    ForEachOwnedChild<Loader>(*this, ObjectType::Loader,
                              [](Loader& loader, const Tesk::ObjectData& owned) { loader.UnlockLevel(owned.lv, owned.visualChosen); });
    // Has to follow the restore, since the comparison below reads the levels it brought back.
    CollectLoaders();
    const Loader* raised = nullptr;
    // The strict comparison keeps the earlier loader on a tie: levels 1, 3, 3 pick the second.
    for (auto& loader : loaders)
        if (loader && (!raised || loader->Info.lv > raised->Info.lv)) raised = loader.Get();
    for (auto& loader : loaders)
        if (loader && loader.Get() != raised) MarkEveryLevel(*loader);

    LearnOpenNeeds();
    if (upgradeCtrl) upgradeCtrl->SetEnabled(true);
}

void Storage::CollectLoaders() {
    loaders.clear();
    for (auto* loader : GetComponentsInChildren<Loader>()) loaders.emplace_back(loader);
}

void Storage::LearnOpenNeeds() {
    for (auto* point : scene().FindObjectsOfType<RefillByAmount>()) {
        if (!point->NeedRefill()) continue;
        EventDefine::NeedRefillEvent need;
        need.needRefill = point;
        need.pos = point->refillTarget ? point->refillTarget->transform().position() : point->transform().position();
        need.type = point->NeedType();
        AddNeedRefill(need);
    }
}

// --- Requests ------------------------------------------------------------------------------

void Storage::AddNeedRefill(const EventDefine::NeedRefillEvent& e) {
    if (std::find(needRefills.begin(), needRefills.end(), e) == needRefills.end()) needRefills.push_back(e);
    CheckUpdate();
}

void Storage::CheckUpdate() {
    std::erase_if(needRefills, [](const EventDefine::NeedRefillEvent& e) { return !StillNeeded(e); });
}

// --- Loaders -------------------------------------------------------------------------------

void Storage::OnStartGame() {
    for (auto& loader : loaders) StartAssigning(loader.Get());
}

void Storage::AssignMission(const EventDefine::LoadMissionCompleteEvent& e) { StartAssigning(e.loader.Get()); }

void Storage::StartAssigning(Loader* loader) {
    // An assignment for a loader that does not exist, or one already waited for, does nothing.
    if (!loader || std::find(assigning.begin(), assigning.end(), loader) != assigning.end()) return;
    // Listed before the routine starts, so that a routine ending at once finds its own entry to
    // remove.
    assigning.emplace_back(loader);
    StartRoutine(AssignToLoader(loader));
}

// Requests leave needRefills when handed out, so a point may ask again while its items are still
// being carried; this sum keeps them from being brought twice.
int32_t Storage::ItemsOnTheWay(const RefillByAmount* point, const Loader* except) const {
    int32_t items = 0;
    for (auto& loader : loaders)
        if (loader && loader.Get() != except) items += loader->ItemsFor(point);
    return items;
}

engine::Routine Storage::AssignToLoader(engine::Ref<Loader> loader) {
    // Goes round again when other loaders covered every request taken, since this loader then
    // still has no mission.
    while (loader && !loader->IsBusy() && loader->missions.empty()) {
        // Requests filled meanwhile (by the player) are dropped before they are handed out.
        co_await engine::WaitUntil([this] {
            CheckUpdate();
            return !needRefills.empty();
        });
        if (!loader || loader->IsBusy()) break;
        int32_t amount = 0;
        // With MaxTarget 4 and two requests of 3 items, the first brings amount to 3, still below
        // 4, so the second is taken whole and the loader gets 6.
        while (amount < loader->MaxTarget() && !needRefills.empty()) {
            const EventDefine::NeedRefillEvent request = needRefills.front();
            needRefills.erase(needRefills.begin());
            // What other loaders already bring is theirs; a request they cover whole is done.
            const int32_t items = request.needRefill->NeedRefillAmount() - ItemsOnTheWay(request.needRefill.Get(), loader.Get());
            // A point needing 5 with 2 on the way leaves 3 to bring; with 5 on the way it is
            // skipped, and its request is already off the list.
            if (items <= 0) continue;
            // The last request taken may bring the amount above the capacity.
            amount += items;
            loader->TakeMission(request, items);
        }
    }
    // Taken off the list before StartMission: StartAssigning would ignore a completion that
    // arrives while the loader is still listed, leaving it idle.
    std::erase_if(assigning, [&](const engine::Ref<Loader>& l) { return !l || l == loader; });
    if (loader && !loader->missions.empty()) loader->StartMission();
}

// Expects the new loader to be switched on already, as only loaders found by CollectLoaders are
// considered. A lone loader is taken as the new one and gets level 1 only, so it can still be
// raised; otherwise the first whose level 1 is still locked is hired, and if there is none nothing
// happens.
void Storage::HireLoader() {
    CollectLoaders();
    Loader* hired = nullptr;
    if (loaders.size() == 1) {
        hired = loaders[0].Get();
        GameData::Instance()->UnlockLevels(hired->Info.id, 1);
    } else {
        for (auto& loader : loaders) {
            auto* level = loader ? GameData::Instance()->GetObject(loader->Info.id, 1) : nullptr;
            if (!level || level->unlocked) continue;
            hired = loader.Get();
            MarkEveryLevel(*hired);
            break;
        }
    }
    if (!hired) return;
    // Level first, then work: the assignment measures the load by the loader's MaxTarget.
    hired->Upgrade(1);
    StartAssigning(hired);
}

Loader* Storage::GetUpgradeableLoader() {
    for (auto& loader : loaders) {
        if (!loader) continue;
        // A loader whose top level the catalogue lacks is skipped, like one already marked.
        auto* top = GameData::Instance()->GetObject(loader->Info.id, Loader::TopLevel);
        if (top && !top->unlocked) return loader.Get();
    }
    return nullptr;
}

void Storage::UpgradeLoader(uint32_t optionVisual) {
    auto* loader = GetUpgradeableLoader();
    if (!loader) return;
    loader->Upgrade(optionVisual);
    if (auto* tour = TutorialCamFollow::Instance()) tour->ShowStaff(&loader->transform());
}

// --- Owning and guiding --------------------------------------------------------------------

void Storage::Unlock() {
    GameData::Instance()->UnlockLevels(Info.id, 1);
    Info.lv = 1;
    Tesk::UserData::Inventory().SaveItem({Info.id, ObjectType::Storage, 1, 1}, true);
}

void Storage::ShowToiletPaperStand() {
    if (toiletPaperStand) toiletPaperStand->SetActive(true);
    if (fillToiletTutorialArrow && Tesk::UserData::Inventory().isFillToiletPaperTutorial)
        fillToiletTutorialArrow->SetActive(true);
}

// The arrow stays up until EndFillTowelTut arrives and EndFillTowelTutorial hides it.
void Storage::ShowFillTowelTutorial() {
    if (fillTowelTutorialArrow) fillTowelTutorialArrow->SetActive(true);
}

void Storage::EndFillTowelTutorial() {
    if (fillTowelTutorialArrow) fillTowelTutorialArrow->SetActive(false);
}

void Storage::EndFillPaperTutorial() {
    if (fillToiletTutorialArrow) fillToiletTutorialArrow->SetActive(false);
}

}  // namespace Halvane::Brumalo
