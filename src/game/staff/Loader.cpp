#include "game/staff/Loader.h"

#include <array>

#include "app/UserData.h"
#include "engine/Animator.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/NavigationSystem.h"
#include "game/catalogue/GameData.h"
#include "game/world/LookSwap.h"
#include "game/world/ObjectDataFields.h"
#include "game/facilities/Recycle.h"
#include "game/supplies/RefillByAmount.h"
#include "game/supplies/RefillCollector.h"
#include "game/supplies/Refiller.h"
#include "game/world/ResourceField.h"
#include "game/facilities/Storage.h"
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
    BindResource(b, "loaderDataSO", loaderDataSO, StaffData::FromResource);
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
    // The rest point and both stores are moved to the loader's own height, so the goals taken from
    // them lie level with it.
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
    WalkAtLevelSpeed(loaderDataSO, static_cast<uint32_t>(lv));
}

void Loader::Upgrade(uint32_t optionVisual) {
    ShowVFX(true);
    const uint32_t next = Info.lv + 1;
    // At the top level the effect still plays, but look and saved record stay as they are.
    if (next > TopLevel) {
        Info.lv = TopLevel;
        return;
    }
    // Set before ApplyLevel and LoadVisual, which both read Info.lv.
    Info.lv = next;
    Info.visualChosen = optionVisual;
    ApplyLevel();
    LoadVisual(optionVisual);
    if (auto* level = GameData::Instance()->GetObject(Info.id, Info.lv)) level->Unlock();
    Tesk::UserData::Inventory().SaveItem({Info.id, ObjectType::Loader, Info.lv, optionVisual}, true);
}

void Loader::UnlockLevel(uint32_t lv, uint32_t visualOption) {
    gameObject().SetActive(true);
    if (auto* data = GameData::Instance()) data->UnlockLevels(Info.id, lv);
    Info.lv = lv;
    Info.visualChosen = visualOption;
    ApplyLevel();
    LoadVisual(visualOption);
}

void Loader::LoadVisual(uint32_t option) {
    if (!visualGraphic || Info.lv == 0) return;
    // A level the catalogue lacks keeps the look as it is, without a word (rooms and cleaners
    // say it; a loader's look change does nothing then).
    const std::string look = LookOfLevel(Info.id, Info.lv, option, "");
    engine::Transform* made = SwapLook(visualGraphic, look, "Loader " + Info.id);
    if (!made) return;
    UseAnimator(made->gameObject().GetComponentInChildren<engine::Animator>(true));
}

void Loader::ShowVFX(bool shown) {
    if (!upgradeVFX) return;
    upgradeVFX->SetActive(shown);
    if (shown) Invoke("HideVFX", VFXTime, [this] { ShowVFX(false); });
}

// --- Standing and walking ------------------------------------------------------------------

void Loader::GoTo(engine::Vector3 target) {
    // Collect and Deliver call this every frame, so an unchanged target must not give a new
    // walking order. The comparison uses the target as asked for, not the reachable point, which
    // may differ from it.
    if (hasGoal && engine::HorizontalDistance(target, goal) < 1e-4f) return;
    goal = target;
    hasGoal = true;
    // A goal the agent cannot stand on exactly would never count as reached.
    auto& navigation = engine::NavigationSystem::Instance();
    engine::Vector3 reachable = target;
    if (navigation.IsBuilt()) navigation.Mesh().ClosestPoint(target, reachable);
    MoveTo(reachable);
}

// Looks at the goal, not at the position, so it is already true on the way there; OnLateUpdate
// asks after arrival.
bool Loader::AtRest() const { return relaxPos && hasGoal && engine::HorizontalDistance(goal, relaxPos->position()) < ArriveDistance; }

void Loader::OnLateUpdate() {
    const bool carrying = Carried() > 0;
    if (!Arrived()) {
        // The volume is off while walking, so the loader does not touch things it merely passes.
        DisableInteract();
        Play(carrying ? GoGrabState : WalkingState);
        return;
    }
    EnableInteract();
    Play(carrying ? GrabState : IdleState);
    if (AtRest() && lookAtTransform) Face(lookAtTransform->position());
}

// --- Missions ------------------------------------------------------------------------------

int32_t Loader::Carried() const { return myRefillCollector ? myRefillCollector->CollectedTotal() : 0; }

int32_t Loader::Carried(RefillObjectType type) const {
    return myRefillCollector ? myRefillCollector->Carried(type) : 0;
}

// Requests that are recorded but not yet started also count as busy, as does a running job without
// requests, such as emptying the stack.
bool Loader::IsBusy() const { return !missions.empty() || IsRoutineRunning(job); }

bool Loader::CanCollect(RefillObjectType type) const {
    return (type == RefillObjectType::Towel && towelStore) || (type == RefillObjectType::ToiletPaper && WcPaperStore);
}

// Sums all entries for the point, since one point may be listed more than once.
int32_t Loader::ItemsFor(const RefillByAmount* point) const {
    int32_t items = 0;
    for (size_t i = 0; i < missions.size(); ++i)
        if (missions[i].needRefill == point) items += missionItems[i];
    return items;
}

// Only records the request; the walk begins with StartMission.
void Loader::TakeMission(const EventDefine::NeedRefillEvent& mission, int32_t items) {
    missions.push_back(mission);
    missionItems.push_back(items);
}

// Both lists lose the same entry, because item counts are matched to missions by index.
void Loader::DropMission(size_t i) {
    missions.erase(missions.begin() + static_cast<std::ptrdiff_t>(i));
    missionItems.erase(missionItems.begin() + static_cast<std::ptrdiff_t>(i));
}

void Loader::PlanMissions() {
    // What it still owes each point, never more than the point lacks beyond what the other
    // loaders bring; a point filled meanwhile, or covered by others, is off its list.
    auto* storage = GetComponentInParent<Storage>(true);
    // Runs from the back, so dropping an entry does not shift those still to be looked at.
    for (size_t i = missions.size(); i-- > 0;) {
        RefillByAmount* point = missions[i].needRefill.Get();
        const int32_t open = point && point->NeedRefill()
                                 ? point->NeedRefillAmount() - (storage ? storage->ItemsOnTheWay(point, this) : 0)
                                 : 0;
        // If the loader owes 5, the point lacks 6 and others bring 4, open is 2 and the debt
        // shrinks to 2. If others bring 6 or more, open is zero or less and the mission goes.
        missionItems[i] = std::min(missionItems[i], open);
        if (missionItems[i] <= 0) DropMission(i);
    }
}

void Loader::StartMission() {
    PlanMissions();
    // Deliver and Throw call StartMission from within job, and both finish straight after the
    // call.
    StopRoutine(job);
    if (missions.empty()) {
        Rest();
        return;
    }
    // The list gets one entry per item, not per mission: 2 towels and 1 paper give towel, towel,
    // paper, with the matching store position at the same index.
    collectPoss.clear();
    collectTypes.clear();
    for (size_t m = 0; m < missions.size(); ++m) {
        const RefillObjectType type = missions[m].type;
        // A kind without a store adds no entries, but its mission stays listed; Deliver gives it
        // back when nothing of that kind is on the stack.
        if (!CanCollect(type)) continue;
        const engine::Vector3 store = type == RefillObjectType::ToiletPaper ? WcPaperStore->position() : towelStore->position();
        for (int32_t i = 0; i < missionItems[m]; ++i) {
            collectPoss.push_back(store);
            collectTypes.push_back(type);
        }
    }
    index = 0;
    job = StartRoutine(Collect());
}

int32_t Loader::NextToCollect() const {
    // Entry i is carried once the stack holds more items of its kind than entries of that kind
    // come before it; items of other kinds do not count.
    std::array<int32_t, 8> before{};
    for (size_t i = 0; i < collectTypes.size(); ++i) {
        const auto kind = static_cast<size_t>(collectTypes[i]);
        // Kinds outside the counting array are passed over, so they are never chosen for
        // collecting.
        if (kind >= before.size()) continue;
        // For the list towel, towel, paper and one towel taken, entry 0 is covered (1 is more than
        // 0) and entry 1 is not (1 is not more than 1), so 1 is returned.
        if (Taken(collectTypes[i]) <= before[kind]) return static_cast<int32_t>(i);
        ++before[kind];
    }
    return -1;
}

int32_t Loader::Taken(RefillObjectType type) const {
    return myRefillCollector ? myRefillCollector->CountWithIncoming(type) : 0;
}

int32_t Loader::Taken() const { return myRefillCollector ? myRefillCollector->CountWithIncoming() : 0; }

engine::Routine Loader::Collect() {
    // Items still flying onto the stack count as taken, or the loader would take one too many;
    // they land on its way.
    for (;;) {
        index = NextToCollect();
        // A full stack ends collecting even with entries left over; Deliver returns for those
        // through StartMission when the goods run out.
        if (index < 0 || Taken() >= MaxTarget()) break;
        GoTo(collectPoss[index]);
        co_await engine::NextFrame();
    }
    // Storing the new routine in job keeps IsBusy true across the handover.
    job = StartRoutine(Deliver());
}

engine::Routine Loader::Deliver() {
    index = -1;
    Play(GoGrabState);
    // A value of -1 means there is no earlier count to compare with.
    int32_t held = -1;   // items of the first mission's kind, the frame before
    for (;;) {
        // A frame between errands, so that collecting and delivering never call each other round
        // within one frame.
        co_await engine::NextFrame();
        // CompleteMission has already sent the loader to rest when the last mission went.
        if (missions.empty()) co_return;
        if (Taken() == 0) {
            GiveBack();   // out of goods
            co_return;
        }
        // Copied, because CompleteMission erases the front entry while its data is still needed
        // for the new request.
        const EventDefine::NeedRefillEvent first = missions.front();
        GoTo(first.pos);
        const int32_t now = Taken(first.type);
        // With 4 held a frame ago and 1 now, 3 are taken off the debt. Requiring arrival keeps a
        // drop in the count on the way from passing for a delivery.
        if (held >= 0 && now < held && Arrived()) missionItems.front() -= held - now;   // delivered there
        held = now;
        if (!first.needRefill || !first.needRefill->NeedRefill() || missionItems.front() <= 0) {
            // Done with it: what the point still lacks is asked for anew, behind the other requests,
            // so that a point guests keep emptying does not hold the loader for ever.
            CompleteMission();
            if (first.needRefill && first.needRefill->NeedRefill()) Tesk::EventDispatcherExtension::Dispatch(this, first);
            // The next mission may be of another kind, and comparing its count with the old one
            // would look like a delivery.
            held = -1;
            continue;
        }
        // The stack is not empty here, since that case ended above; it holds goods of other kinds
        // only.
        if (now == 0) {
            if (!CanCollect(first.type)) GiveBack();
            else if (Taken() < MaxTarget()) StartMission();   // owed more than it could carry
            else ThrowAll();                                  // full of what nobody here needs
            co_return;
        }
    }
}

// Drops the front mission whether or not its debt was paid, so the caller decides when it is done.
void Loader::CompleteMission() {
    if (!missions.empty()) DropMission(0);
    if (missions.empty()) Rest();
}

void Loader::Rest() {
    if (relaxPos) GoTo(relaxPos->position());
    Play(Carried() > 0 ? GoGrabState : WalkingState);
    // The report goes out after a delay, not at once, so a loader that finds nothing to do does
    // not ask again within the same frame.
    Invoke("OnMissionCompleted", AskAgainTime, [this] { OnMissionCompleted(); });
}

void Loader::GiveBack() {
    // Cleared first, so that what it gives back counts as nobody's.
    auto left = std::exchange(missions, {});
    missionItems.clear();
    // Walks the local copy, so a listener that hands a request straight back to this loader adds
    // to the new list without disturbing the loop.
    for (auto& mission : left) Tesk::EventDispatcherExtension::Dispatch(this, mission);
    Rest();
}

// The missions are kept, and Throw has them planned afresh once the stack is empty.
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
    // Items still flying towards the stack count too, so the loader stays until those are gone as
    // well.
    co_await engine::WaitUntil([this] { return Taken() == 0; });
    StartMission();
}

void Loader::OnMissionCompleted() {
    Tesk::EventDispatcherExtension::Dispatch(this, EventDefine::LoadMissionCompleteEvent{engine::Ref<Loader>(this)});
}

}  // namespace Halvane::Brumalo
