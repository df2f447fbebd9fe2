#pragma once
// Cash made from a template where a guest or a facility pays: the object placed at `at` below
// `parent`, worth `value`, announced as income from `source` (EventDefine::OnIncome). A missing
// template is logged (naming who paid) and makes nothing.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "game/cash/Income.h"

namespace Halvane::Brumalo {

class CashObject;
class SortMoneyInContainer;

struct CashDrop {
    engine::SceneObject* object = nullptr;
    CashObject* cash = nullptr;   // null when the template carries no CashObject
    explicit operator bool() const { return object != nullptr; }
};

CashDrop MakeCash(const std::string& cashTemplate, engine::Transform* parent, engine::Vector3 at, uint64_t value,
                  std::string_view payer, IncomeSource source = IncomeSource::Other);

// Where cash thrown from `from` toward `to` comes to lie: the farthest of the whole way, three
// quarters, half and a quarter of it that is walked to in a straight line over the floor from
// `from`, else `from` itself. So a tip thrown at a wall lies on the room's side of it, where the
// player who walks into the room picks it up; never behind the wall in the next room, a toilet
// stall or the lawn (a path that goes round through a door is no straight line). Without a
// navigation mesh, `to`.
engine::Vector3 ThrownCashLanding(engine::Vector3 from, engine::Vector3 to);

// A facility's fee: cash made at `at` below the pile and flown onto it (the pile keeps the value).
// Without a pile the cash is made at `at` with no parent and stays there to be picked up.
void PayOntoPile(const std::string& cashTemplate, SortMoneyInContainer* pile, engine::Vector3 at, uint64_t value,
                 std::string_view payer, IncomeSource source);

}  // namespace Halvane::Brumalo
