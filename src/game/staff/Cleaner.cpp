#include "game/staff/Cleaner.h"

#include "app/UserData.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "game/catalogue/GameData.h"
#include "game/world/LookSwap.h"
#include "game/world/ObjectDataFields.h"
#include "game/supplies/RefillByDuration.h"
#include "game/supplies/Refiller.h"
#include "game/world/ResourceField.h"
#include "game/facilities/Room.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Cleaner);

void Cleaner::Bind(engine::FieldBinder& b) {
    Bot::Bind(b);
    b.Field("visualGraphic", visualGraphic);
    b.Field("myTool", myTool);
    BindResource(b, "cleanerDataSO", cleanerDataSO, StaffData::FromResource);
    b.Field("myRefiller", myRefiller);
    b.Field("lookAtTransform", lookAtTransform);
    ObjectDataFields::Bind(b, "Info", Info);
    b.Field("boxCollider", boxCollider);
    b.Field("doTaskTime", doTaskTime);
    b.Field("relaxPos", relaxPos);
    b.Field("upgradeVFX", upgradeVFX);
}

void Cleaner::OnCreate() {
    Bot::OnCreate();
    if (!myRefiller) myRefiller = GetComponent<Refiller>();
    if (!boxCollider) boxCollider = GetComponent<engine::BoxCollider>();
    // Taken before OnStart gives the first walking order, so it is the spot where the cleaner was
    // placed; RestPoint falls back on it.
    placedAt = transform().position();
}

// First run: the cleaner was hired or restored.
void Cleaner::OnStart() {
    Bot::OnStart();
    ShowVFX();
    if (myTool) myTool->SetActive(true);
    TakeLevel();
    GoRest();
    StartRoutine(WorkThroughMissions());
}

void Cleaner::AddMission(Room* room) {
    if (!room) return;
    // Compares against waiting rooms only. The room being cleaned has already left the list, so it
    // can be queued again while work on it goes on.
    for (auto& listed : missions)
        if (listed && listed->Info.id == room->Info.id) return;
    missions.emplace_back(room);
}

// --- Work ----------------------------------------------------------------------------------

engine::Routine Cleaner::WorkThroughMissions() {
    for (;;) {
        while (missions.empty()) {
            GoRest();
            co_await engine::NextFrame();
        }
        mission = missions.front();
        missions.erase(missions.begin());
        // A room found clean at once gives way to the next in the same frame.
        co_await CleanMission();
    }
}

engine::Routine Cleaner::CleanMission() {
    bool worked = false;
    for (;;) {
        // Asked anew after every object, so one that became dirty in the meantime is still cleaned
        // before the room is given up.
        if (CheckMissionComplete()) {
            // Counted once per room, and only if the cleaner reached an object that was still
            // dirty; a room finished by others on its way adds nothing.
            if (worked) ++roomsCleaned;
            GoRest();
            Play(WalkingState);
            co_return;
        }
        // The check above has just seen a target, and nothing suspends in between, so mission is
        // set here.
        cleaning = mission->RefillTarget();
        Play(WalkingState);
        MoveTo(cleaning->RefillPos());
        // The waits capture only `this`: a lambda temporary holding a Ref inside a co_await is
        // destroyed twice by GCC 12.
        co_await engine::WaitWhile([this] { return !Arrived() && StillDirty(); });
        if (StillDirty()) {
            Play(CleanState);
            EnableInteract();
            worked = true;
            while (StillDirty()) {
                TouchAgainIfServingNothing();
                co_await engine::NextFrame();
            }
        }
        Play(WalkingState);
        DisableInteract();
        cleaning = nullptr;
    }
}

bool Cleaner::CheckMissionComplete() {
    if (mission && mission->RefillTarget()) return false;
    mission = nullptr;
    return true;
}

// The refiller serves one object at a time: when another dirty object it touched here is done
// first, a fresh touch gives it this one.
void Cleaner::TouchAgainIfServingNothing() {
    // Leaves a refiller that is serving something alone, because switching the volume would
    // interrupt its touch.
    if (!myRefiller || myRefiller->target || !IsInteractEnable()) return;
    DisableInteract();
    EnableInteract();
}

bool Cleaner::StillDirty() const { return cleaning && cleaning->NeedRefill(); }

engine::Vector3 Cleaner::RestPoint() const { return relaxPos ? relaxPos->position() : placedAt; }

void Cleaner::GoRest() { MoveTo(RestPoint()); }

// Resting: back at the rest point it stands idle and faces what it looks at.
void Cleaner::OnLateUpdate() {
    // The goal is tested before the position, so a cleaner standing at a dirty object near its
    // rest point keeps its cleaning pose.
    if (CalculateDistance(destination, RestPoint()) > RestDistance) return;
    // The limit is squared: 0.1 means a distance of about 0.32.
    if ((transform().position() - destination).SqrMagnitude() > RestSqrDistance) return;
    PlayIdleAnim();
    if (lookAtTransform) Face(lookAtTransform->position());
}

// --- Levels and looks ----------------------------------------------------------------------

// The level's cleaning time, and its walking speed: the staff table gives cleaners a speed per
// level as it does loaders, and both walk at it (the cleaner's own speed field is only the
// fallback for a level the table leaves at 0).
void Cleaner::TakeLevel() {
    if (!cleanerDataSO) return;
    if (Info.lv < cleanerDataSO->doTaskTime.size()) doTaskTime = cleanerDataSO->doTaskTime[Info.lv];
    WalkAtLevelSpeed(*cleanerDataSO, Info.lv);
}

void Cleaner::Upgrade(uint32_t optionVisual) {
    ShowVFX();
    ++Info.lv;
    TakeLevel();
    Info.visualChosen = optionVisual;
    LoadVisual(optionVisual);
    if (auto* data = GameData::Instance())
        if (auto* level = data->GetObject(Info.id, Info.lv)) level->Unlock();
    Tesk::UserData::Inventory().SaveItem({Info.id, ObjectType::Cleaner, Info.lv, optionVisual}, true);
}

void Cleaner::UnlockLevel(uint32_t lv, uint32_t visualOption) {
    gameObject().SetActive(true);
    if (auto* data = GameData::Instance()) data->UnlockLevels(Info.id, lv);
    Info.lv = lv;
    Info.visualChosen = visualOption;
    LoadVisual(visualOption);
}

void Cleaner::LoadVisual(uint32_t optionVisual) {
    // A cleaner built without a look node has no look to change.
    if (!visualGraphic) return;
    const std::string look = LookOfLevel(Info.id, Info.lv, optionVisual, "Object id = {} does not exist in GameData");
    engine::Transform* made = SwapLook(visualGraphic, look, "Cleaner " + Info.id);
    // With no new look the cleaner keeps the animator it has.
    if (!made) return;
    engine::Transform* first = made->GetChild(0);
    UseAnimator(first ? first->gameObject().GetComponent<engine::Animator>() : nullptr);
}

void Cleaner::ShowVFX() {
    if (!upgradeVFX) return;
    upgradeVFX->SetActive(true);
    Invoke("HideVFX", UpgradeVFXTime, [this] { HideVFX(); });
}

void Cleaner::HideVFX() {
    if (upgradeVFX) upgradeVFX->SetActive(false);
}

}  // namespace Halvane::Brumalo
