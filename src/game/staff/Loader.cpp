#include "game/staff/Loader.h"

#include <array>

#include "app/UserData.h"
#include "engine/Animator.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/NavigationSystem.h"
#include "engine/Resources.h"
#include "game/GameData.h"
#include "game/world/LookSwap.h"
#include "game/world/ObjectDataFields.h"
#include "game/world/Recycle.h"
#include "game/world/RefillByAmount.h"
#include "game/world/RefillCollector.h"
#include "game/world/Refiller.h"
#include "tesk/EventDispatcherExtension.h"
#include "tesk/Logs.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Loader);

void Loader::Bind(engine::FieldBinder& b) {
    Bot::Bind(b);
    b.Field("visualGraphic", visualGraphic);
    b.Field("myRefiller", myRefiller);
    b.Field("myRefillCollector", myRefillCollector);
    b.Field("lookAtTransform", lookAtTransform);
    std::string levels;
    b.Field("loaderDataSO", levels);
    if (!levels.empty()) {
        try {
            loaderDataSO = StaffData::FromResource(levels);
        } catch (const engine::ResourceError& e) {
            b.Fail("loaderDataSO", e.what());
        }
    }
    b.Field("WcPaperStore", WcPaperStore);
    b.Field("towelStore", towelStore);
    b.Field("relaxPos", relaxPos);
    ObjectDataFields::Bind(b, "Info", Info);
    b.Field("upgradeVFX", upgradeVFX);
    b.Field("recycle", recycle);
    b.Field("boxCollider", boxCollider);
}

void Loader::OnCreate() {
    Bot::OnCreate();
    if (!myRefiller) myRefiller = GetComponent<Refiller>();
    if (!myRefillCollector) myRefillCollector = GetComponent<RefillCollector>();
    if (!boxCollider) boxCollider = GetComponent<engine::BoxCollider>();
    if (!recycle) recycle = scene().FindObjectOfType<Recycle>();
}

void Loader::OnStart() {
    Bot::OnStart();
    ShowVFX(true);
    ApplyLevel();
    const float height = transform().position().y;
    for (auto* node : {relaxPos.Get(), towelStore.Get(), WcPaperStore.Get()})
        if (node) {
            engine::Vector3 p = node->position();
            node->SetPosition({p.x, height, p.z});
        }
    DisableInteract();
    if (relaxPos) GoTo(relaxPos->position());
}

// --- Level and look ------------------------------------------------------------------------

int32_t Loader::MaxTarget() const { return myRefillCollector ? myRefillCollector->maxTarget : 0; }

void Loader::ApplyLevel() {
    const size_t lv = std::min<size_t>(Info.lv, StaffData::LevelCount - 1);
    if (myRefillCollector && lv < loaderDataSO.maxBringAmount.size()) myRefillCollector->maxTarget = loaderDataSO.maxBringAmount[lv];
    if (lv < loaderDataSO.moveSpeed.size() && loaderDataSO.moveSpeed[lv] > 0) {
        moveSpeed = loaderDataSO.moveSpeed[lv];
        if (agent && agent->speed > 0) agent->speed = moveSpeed;
    }
}

void Loader::Upgrade(uint32_t optionVisual) {
    ShowVFX(true);
    const uint32_t next = Info.lv + 1;
    if (next > TopLevel) {
        Info.lv = TopLevel;
        return;
    }
    Info.lv = next;
    Info.visualChosen = optionVisual;
    ApplyLevel();
    LoadVisual(optionVisual);
    if (auto* level = GameData::Instance()->GetObject(Info.id, Info.lv)) level->Unlock();
    Tesk::UserData::Inventory().SaveItem({Info.id, ObjectType::Loader, Info.lv, optionVisual}, true);
}

void Loader::UnlockLevel(uint32_t lv, uint32_t visualOption) {
    gameObject().SetActive(true);
    for (uint32_t level = 1; level <= lv; ++level)
        if (auto* info = GameData::Instance()->GetObject(Info.id, level)) info->Unlock();
    Info.lv = lv;
    Info.visualChosen = visualOption;
    ApplyLevel();
    LoadVisual(visualOption);
}

void Loader::LoadVisual(uint32_t option) {
    if (!visualGraphic || Info.lv == 0) return;
    const LevelInfo* level = GameData::Instance()->GetObject(Info.id, Info.lv);
    if (!level) return;
    const std::string look = level->GetVisual3D(static_cast<size_t>(option) - 1);   // logs a look it lacks
    if (look.empty()) return;
    engine::Transform* made = SwapLook(*visualGraphic, look, "Loader " + Info.id);
    if (!made) return;
    visualGraphic = made;
    SetAnimator(made->gameObject().GetComponentInChildren<engine::Animator>(true));
}

void Loader::ShowVFX(bool shown) {
    if (!upgradeVFX) return;
    upgradeVFX->SetActive(shown);
    if (shown) Invoke("HideVFX", VFXTime, [this] { ShowVFX(false); });
}

// --- Standing and walking ------------------------------------------------------------------

bool Loader::IsInteractEnable() const { return boxCollider && boxCollider->enabled(); }
void Loader::EnableInteract() {
    if (boxCollider) boxCollider->SetEnabled(true);
}
void Loader::DisableInteract() {
    if (boxCollider) boxCollider->SetEnabled(false);
}

void Loader::GoTo(engine::Vector3 target) {
    if (hasGoal && engine::HorizontalDistance(target, goal) < 1e-4f) return;
    goal = target;
    hasGoal = true;
    // A goal the agent cannot stand on exactly would never count as reached.
    auto& navigation = engine::NavigationSystem::Instance();
    engine::Vector3 reachable = target;
    if (navigation.IsBuilt()) navigation.Mesh().ClosestPoint(target, reachable);
    MoveTo(reachable);
}

bool Loader::AtRest() const { return relaxPos && hasGoal && engine::HorizontalDistance(goal, relaxPos->position()) < ArriveDistance; }

void Loader::OnLateUpdate() {
    const bool carrying = Carried() > 0;
    if (!Arrived()) {
        DisableInteract();
        Play(carrying ? GoGrabState : WalkingState);
        return;
    }
    EnableInteract();
    Play(carrying ? GrabState : IdleState);
    if (AtRest() && lookAtTransform) {
        engine::Vector3 d = lookAtTransform->position() - transform().position();
        d.y = 0;
        if (d.SqrMagnitude() > 1e-8f) transform().SetRotation(engine::Quaternion::LookRotation(d.Normalized()));
    }
}

// --- Missions ------------------------------------------------------------------------------

int32_t Loader::Carried() const { return myRefillCollector ? myRefillCollector->CollectedTotal() : 0; }

int32_t Loader::Carried(RefillObjectType type) const {
    int32_t n = 0;
    if (myRefillCollector)
        for (auto& item : myRefillCollector->collecteds) n += item && item->Type() == type;
    return n;
}

bool Loader::IsBusy() const { return !missions.empty() || IsRoutineRunning(job); }

bool Loader::CanCollect(RefillObjectType type) const {
    return (type == RefillObjectType::Towel && towelStore) || (type == RefillObjectType::ToiletPaper && WcPaperStore);
}

void Loader::StartMission() {
    collectPoss.clear();
    collectTypes.clear();
    for (const auto& mission : missions) {
        if (!CanCollect(mission.type)) continue;
        if (mission.type == RefillObjectType::ToiletPaper) {
            collectPoss.push_back(WcPaperStore->position());
            collectTypes.push_back(mission.type);
        } else if (mission.needRefill) {
            for (int32_t i = 0; i < mission.needRefill->NeedRefillAmount(); ++i) {
                collectPoss.push_back(towelStore->position());
                collectTypes.push_back(mission.type);
            }
        }
    }
    index = 0;
    StopRoutine(job);
    job = StartRoutine(Collect());
}

int32_t Loader::NextToCollect() const {
    // Entry i is carried once the stack holds more items of its kind than entries of that kind
    // come before it; items of other kinds do not count.
    std::array<int32_t, 8> before{};
    for (size_t i = 0; i < collectTypes.size(); ++i) {
        const auto kind = static_cast<size_t>(collectTypes[i]);
        if (kind >= before.size()) continue;
        if (Carried(collectTypes[i]) <= before[kind]) return static_cast<int32_t>(i);
        ++before[kind];
    }
    return -1;
}

engine::Routine Loader::Collect() {
    for (;;) {
        index = NextToCollect();
        if (index < 0 || Carried() >= MaxTarget()) break;
        GoTo(collectPoss[index]);
        co_await engine::NextFrame();
    }
    job = StartRoutine(Deliver());
}

engine::Routine Loader::Deliver() {
    index = -1;
    Play(GoGrabState);
    for (;;) {
        if (missions.empty()) co_return;
        if (Carried() == 0) {
            GiveBack();   // out of goods
            co_return;
        }
        GoTo(missions.front().pos);
        if (!missions.front().needRefill || !missions.front().needRefill->NeedRefill()) CompleteMission();
        if (!missions.empty() && !Carried(missions.front().type)) {
            if (!CanCollect(missions.front().type)) GiveBack();
            else if (Carried() < MaxTarget()) StartMission();
            else ThrowAll();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void Loader::CompleteMission() {
    if (!missions.empty()) missions.erase(missions.begin());
    if (!missions.empty()) return;
    if (relaxPos) GoTo(relaxPos->position());
    Play(Carried() > 0 ? GoGrabState : WalkingState);
    Invoke("OnMissionCompleted", AskAgainTime, [this] { OnMissionCompleted(); });
}

void Loader::GiveBack() {
    // Cleared first: the storage does not list again what a loader still holds.
    auto left = std::exchange(missions, {});
    if (relaxPos) GoTo(relaxPos->position());
    Play(WalkingState);
    for (auto& mission : left) Tesk::EventDispatcherExtension::Dispatch(this, mission);
    Invoke("OnMissionCompleted", AskAgainTime, [this] { OnMissionCompleted(); });
}

void Loader::ThrowAll() {
    StopRoutine(job);
    job = StartRoutine(Throw());
}

engine::Routine Loader::Throw() {
    if (!recycle) {
        ::Logs::LogError("[Loader] " + Info.id + ": no recycle bin to empty its stack into");
        GiveBack();
        co_return;
    }
    GoTo(recycle->RefillPos());
    co_await engine::WaitUntil([this] { return Carried() == 0; });
    StartMission();
}

void Loader::OnMissionCompleted() {
    Tesk::EventDispatcherExtension::Dispatch(this, EventDefine::LoadMissionCompleteEvent{engine::Ref<Loader>(this)});
}

}  // namespace Halvane::Brumalo
