/*
 * Serves food orders in an endless round: rest, wait for the restaurant to assign missions, fetch
 * the dishes, bring them to the tables. Work drives the round, and StartMission turns the missions
 * and the dishes already carried into collectPoss, the list of counters to visit. Other code can
 * step in at any time through CheckMissionList, which strikes off an order, and ThrowFood, which
 * asks for the load to be dumped; they only change missions, missionsChanged and throwing, and the
 * routines act on that at their next check. OnLateUpdate separately switches the interaction box
 * and the animation to match.
 */
#include "game/staff/Waiter.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/UserData.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/Scene.h"
#include "game/catalogue/GameData.h"
#include "game/world/ObjectDataFields.h"
#include "game/facilities/Recycle.h"
#include "game/supplies/RefillCollector.h"
#include "game/facilities/Restaurant.h"
#include "game/facilities/ShokuTable.h"
#include "tesk/Logs.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Waiter);

void Waiter::Bind(engine::FieldBinder& b) {
    Bot::Bind(b);
    b.Field("myRefillCollector", myRefillCollector);
    b.Field("collectTime", collectTime);
    b.Field("vegetableStores", vegetableStores);
    b.Field("meatStores", meatStores);
    b.Field("relaxPos", relaxPos);
    ObjectDataFields::Bind(b, "Info", Info);
    b.Field("appearVFX", appearVFX);
    b.Field("lookAtTransform", lookAtTransform);
    b.Field("restaurant", restaurant);
    b.Field("recycle", recycle);
    b.Field("boxCollider", boxCollider);
}

// --- Start and hiring --------------------------------------------------------------------------

void Waiter::OnCreate() {
    Bot::OnCreate();
    if (!myRefillCollector) myRefillCollector = GetComponent<RefillCollector>();
    if (!boxCollider) boxCollider = GetComponent<engine::BoxCollider>();
    if (!restaurant) restaurant = GetComponentInParent<Restaurant>(true);
    if (!recycle) recycle = scene().FindObjectOfType<Recycle>(true);
}

void Waiter::OnStart() {
    Bot::OnStart();
    ShowVFX(true);
    Invoke("HideVFX", AppearTime, [this] { ShowVFX(false); });
    InitStore();
    // With missions already taken, a walk to the rest point would overwrite the target the work
    // has set.
    if (missions.empty() && relaxPos) MoveTo(relaxPos->position());
}

void Waiter::ShowVFX(bool shown) {
    if (appearVFX) appearVFX->SetActive(shown);
}

int32_t Waiter::MaxTarget() const { return Collector() ? Collector()->maxTarget : 0; }

void Waiter::Hired() {
    Info.lv = 1;
    GameData::Instance()->UnlockLevels(Info.id, 1);
    Tesk::UserData::Inventory().SaveItem({Info.id, ObjectType::Waiter, 1, 1}, true);
    StartWork();
}

void Waiter::StartWork() {
    // A second Work routine would plan and strip the same mission list alongside the first.
    if (Working()) return;
    if (!restaurant) restaurant = GetComponentInParent<Restaurant>(true);
    if (!restaurant) {
        ::Logs::LogError(fmt::format("Waiter {}: no restaurant above it to take orders from.", Info.id));
        return;
    }
    work = StartRoutine(Work());
}

// --- The work, top to bottom ---------------------------------------------------------------------

engine::Routine Waiter::Work() {
    while (restaurant) {
        CompleteMission();
        co_await restaurant->AssignToWaiter(this);   // a plain pointer: GCC 12 would release a Ref temporary here twice
        while (!missions.empty()) {
            // StartMission counts only dishes that have landed, so one still in flight would be
            // missed and fetched a second time.
            co_await UntilLanded();
            StartMission();
            if (throwing) {
                co_await ThrowLoad();
                // Planned again from scratch, because the plan counted on dishes that are now
                // thrown away.
                continue;
            }
            co_await Collect();
            if (PlanOutdated()) continue;   // a mission was struck off meanwhile: plan again
            co_await Deliver();
        }
    }
}

void Waiter::CompleteMission() {
    index = -1;
    if (relaxPos) MoveTo(relaxPos->position());
}

void Waiter::StartMission() {
    // Ties the plan to the mission list as it is now; CheckMissionList raises missionsChanged when
    // it strikes an order off.
    plannedFor = missionsChanged;
    collectPoss.clear();
    if (vegetables.empty() && meats.empty()) InitStore();
    const engine::Vector3 vegetableCounter = FindNearestVegetableStore();
    const engine::Vector3 meatCounter = FindNearestMeatStore();
    int32_t spareVegetables = Carried(RefillObjectType::Vegetable), spareMeat = Carried(RefillObjectType::Meat);
    int32_t claimed = 0;
    for (const auto& mission : missions) {
        const bool meat = mission.foodType == RefillObjectType::Meat;
        int32_t& spare = meat ? spareMeat : spareVegetables;
        // A dish on the stack covers one mission of its kind; each mission left uncovered adds one
        // trip to a counter.
        if (spare > 0) {
            --spare;
            ++claimed;
        } else {
            collectPoss.push_back(meat ? meatCounter : vegetableCounter);
        }
    }
    // Dishes nobody asked for may ride along while there is room for the rest.
    const int32_t carried = Carried();
    // Example with room for 4: three meat missions while carrying one meat and two vegetables. One
    // dish is claimed and two trips are planned, so 3 + 2 = 5 is over 4 and the load goes. With
    // room for 5 the vegetables would stay. When every carried dish is claimed, nothing is thrown
    // on this account.
    if (carried > claimed && carried + static_cast<int32_t>(collectPoss.size()) > MaxTarget()) throwing = true;
    index = 0;
}

engine::Routine Waiter::Collect() {
    for (index = 0; index < static_cast<int32_t>(collectPoss.size()); ++index) {
        // Read before walking and with flying dishes included, so the first new dish to take off
        // ends the wait for this entry.
        takenBefore = Collector() ? Collector()->CountWithIncoming() : 0;
        MoveTo(collectPoss[index]);
        co_await engine::WaitUntil([this] {
            return PlanOutdated() || (Collector() && Collector()->CountWithIncoming() > takenBefore);
        });
        if (PlanOutdated()) co_return;
    }
    // Deliver looks at landed dishes only and would turn back for the last one if it were still
    // flying. The early return above needs no such wait, since Work waits before it plans again.
    co_await UntilLanded();
}

engine::Routine Waiter::Deliver() {
    index = -1;
    // Looks at the front mission anew each frame, as orders may be struck off while the waiter
    // walks. When throwing is set it stops here, and Work's next pass empties the stack if
    // missions remain.
    while (!missions.empty() && !throwing) {
        const FoodOrder first = missions.front();
        if (!first.table || first.table->Wanted(first.foodType) <= 0) {
            // Someone else brought it: on with the next mission.
            missions.erase(missions.begin());
            continue;
        }
        if (Carried(first.foodType) == 0) co_return;   // its dish went to another table: fetch again
        MoveTo(first.table->RefillPos());
        co_await engine::NextFrame();
    }
}

engine::Routine Waiter::ThrowLoad() {
    if (recycle) {
        MoveTo(recycle->RefillPos());
    } else if (!toldNoBin) {
        ::Logs::LogError(fmt::format("Waiter {}: no recycle bin to throw its dishes into.", Info.id));
        toldNoBin = true;
    }
    // Flying dishes count too, so throwing is not cleared while one is still about to land.
    co_await engine::WaitUntil([this] { return Collector() == nullptr || Collector()->CountWithIncoming() == 0; });
    throwing = false;
}

engine::WaitInstruction Waiter::UntilLanded() {
    return engine::WaitUntil([this] { return Landed(); });
}

// --- What the restaurant and the refiller ask ----------------------------------------------------

bool Waiter::CheckMissionList(const EventDefine::ServedOrder& order) {
    auto it = std::find_if(missions.begin(), missions.end(),
                           [&order](const FoodOrder& m) { return m.Is(order.table.Get(), order.foodType); });
    if (it == missions.end()) return false;
    // Strikes off one matching order only: if a table has two meat orders here, the second stays
    // until another call.
    missions.erase(it);
    ++missionsChanged;
    return true;
}

// Only raises the flag. Deliver stops on it, while Collect does not watch it and finishes its
// trips first.
void Waiter::ThrowFood() { throwing = true; }

// The earliest mission for this table wins, provided the table still wants the dish and one has
// landed on the stack; None means there is nothing to hand over now.
RefillObjectType Waiter::DishFor(const ShokuTable& table) const {
    for (const auto& mission : missions)
        if (mission.table == &table && table.Wanted(mission.foodType) > 0 && Carried(mission.foodType) > 0)
            return mission.foodType;
    return RefillObjectType::None;
}

// Unlike DishFor, this ignores the stack: it also holds while the dish has yet to be fetched.
bool Waiter::HasMissionAt(const ShokuTable& table) const {
    return std::any_of(missions.begin(), missions.end(), [&table](const FoodOrder& m) {
        return m.table == &table && table.Wanted(m.foodType) > 0;
    });
}

int32_t Waiter::Carried() const { return Collector() ? Collector()->CollectedTotal() : 0; }

int32_t Waiter::Carried(RefillObjectType kind) const {
    return Collector() ? Collector()->Carried(kind) : 0;
}

// The two counts differ exactly while something is in flight. Without a collector it is true, so
// UntilLanded cannot hang.
bool Waiter::Landed() const { return !Collector() || Collector()->CountWithIncoming() == Collector()->CollectedTotal(); }

// --- The counters --------------------------------------------------------------------------------

engine::Vector3 Waiter::AtOwnHeight(engine::Vector3 p) const { return {p.x, transform().position().y, p.z}; }

// Copies the positions, so a counter moved later is noticed only at the next call. Clearing first
// keeps repeated calls from listing counters twice.
void Waiter::InitStore() {
    vegetables.clear();
    meats.clear();
    for (auto& store : vegetableStores)
        if (store) vegetables.push_back(AtOwnHeight(store->position()));
    for (auto& store : meatStores)
        if (store) meats.push_back(AtOwnHeight(store->position()));
}

engine::Vector3 Waiter::Nearest(std::vector<engine::Vector3>& counters,
                                const std::vector<engine::Ref<engine::Transform>>& stores) {
    // The counters parameter is the vegetables or meats member itself, so InitStore refills the
    // very list tested next.
    if (counters.empty() && !stores.empty()) InitStore();
    if (counters.empty()) {
        if (!toldNoCounter) {
            ::Logs::LogError(fmt::format("Waiter {}: no vegetable or meat counter to take dishes from.", Info.id));
            toldNoCounter = true;
        }
        // The waiter's own position serves as the target, so it stays put. The error is logged
        // once for both kinds together, as they share toldNoCounter.
        return transform().position();
    }
    // Ties keep the earlier counter.
    const engine::Vector3 here = transform().position();
    engine::Vector3 best = counters[0];
    for (size_t i = 1; i < counters.size(); ++i)
        if (CalculateDistance(here, counters[i]) < CalculateDistance(here, best)) best = counters[i];
    return best;
}

engine::Vector3 Waiter::FindNearestVegetableStore() { return Nearest(vegetables, vegetableStores); }
engine::Vector3 Waiter::FindNearestMeatStore() { return Nearest(meats, meatStores); }

// --- Standing and walking ------------------------------------------------------------------------

void Waiter::OnLateUpdate() {
    const bool carrying = Carried() > 0;
    if (!Arrived()) {
        DisableInteract();
        Play(carrying ? GoGrabState : WalkingState);
        return;
    }
    // Standing still is not enough: the box stays off until the dishes in flight have landed.
    if (Landed()) EnableInteract();
    else DisableInteract();
    if (carrying) Play(GrabState);
    else PlayIdleAnim();
    if (relaxPos && lookAtTransform && CheckReachDestination(relaxPos->position())) Face(lookAtTransform->position());
}

}  // namespace Halvane::Brumalo
