/*
 * Makes cash objects, works out where thrown cash lands, and pays fees onto piles. New cash is
 * first counted as lying on the floor, and a pile that takes it moves the amount over to its own
 * total.
 */
#include "game/cash/CashDrop.h"

#include <fmt/format.h>

#include "engine/NavMesh.h"
#include "engine/NavigationSystem.h"
#include "engine/SceneFile.h"
#include "game/EventDefine.h"
#include "game/cash/CashObject.h"
#include "game/cash/LyingCash.h"
#include "game/cash/SortMoneyInContainer.h"
#include "tesk/EventDispatcher.h"
#include "tesk/Logs.h"

namespace Halvane::Brumalo {

CashDrop MakeCash(const std::string& cashTemplate, engine::Transform* parent, engine::Vector3 at, uint64_t value,
                  std::string_view payer, IncomeSource source) {
    CashDrop drop;
    if (!cashTemplate.empty()) drop.object = engine::SceneFile::InstantiateTemplate(cashTemplate, parent, at, {});
    if (!drop.object) {
        ::Logs::LogError(fmt::format("[{}] no cash template '{}'", payer, cashTemplate));
        return drop;
    }
    drop.cash = drop.object->GetComponent<CashObject>();
    // A template without a CashObject still yields its object, but no value is set, no income
    // announced and nothing counted on the floor.
    if (drop.cash) {
        drop.cash->SetValue(value);
        Tesk::EventDispatcher::Instance()->Dispatch(EventDefine::OnIncome{source, value});
        LyingCash::Dropped(value);
    }
    return drop;
}

engine::Vector3 ThrownCashLanding(engine::Vector3 from, engine::Vector3 to) {
    auto& navigation = engine::NavigationSystem::Instance();
    const engine::Vector3 floorTo{to.x, 0, to.z};
    if (!navigation.IsBuilt()) return floorTo;
    engine::NavMesh& mesh = navigation.Mesh();
    // Tried from the far end back: for a throw from x = 0 to x = 4 with a wall at 2.5, the points
    // 4 and 3 are refused and 2 is taken.
    for (float share : {1.0f, 0.75f, 0.5f, 0.25f}) {
        const engine::Vector3 at = from + (floorTo - from) * share;
        engine::NavPath path;
        if (!mesh.FindPath(from, at, path) || path.partial || path.corners.size() < 2) continue;
        const engine::Vector3 end = path.corners.back();
        const float straight = engine::HorizontalDistance(path.corners.front(), end);
        float walked = 0;
        for (size_t i = 1; i < path.corners.size(); ++i) walked += engine::HorizontalDistance(path.corners[i - 1], path.corners[i]);
        // The path must end within 0.05 of the point wanted and be at most 0.05 longer than the
        // straight line between its ends, which rules out a detour through a door.
        if (engine::HorizontalDistance(end, at) < 0.05f && walked <= straight + 0.05f) return {end.x, 0, end.z};
    }
    engine::Vector3 onFloor = from;
    mesh.ClosestPoint(from, onFloor);
    return {onFloor.x, 0, onFloor.z};
}

void PayOntoPile(const std::string& cashTemplate, SortMoneyInContainer* pile, engine::Vector3 at, uint64_t value,
                 std::string_view payer, IncomeSource source) {
    CashDrop drop = MakeCash(cashTemplate, pile ? &pile->transform() : nullptr, at, value, payer, source);
    // Sort lifts the value MakeCash has just dropped, so the floor total ends where it began.
    if (drop && pile) pile->Sort(drop.object, drop.cash);
}

}  // namespace Halvane::Brumalo
