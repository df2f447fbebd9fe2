#pragma once
// Cash made from a template where a guest or a facility pays: the object placed at `at` below
// `parent`, worth `value`. A missing template is logged (naming who paid) and makes nothing.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/SceneObject.h"

namespace Halvane::Brumalo {

class CashObject;
class SortMoneyInContainer;

struct CashDrop {
    engine::SceneObject* object = nullptr;
    CashObject* cash = nullptr;   // null when the template carries no CashObject
    explicit operator bool() const { return object != nullptr; }
};

CashDrop MakeCash(const std::string& cashTemplate, engine::Transform* parent, engine::Vector3 at, uint64_t value,
                  std::string_view payer);

// A facility's fee: cash made at `at` below the pile and flown onto it (the pile keeps the value).
// Without a pile the cash is made at `at` with no parent and stays there to be picked up.
void PayOntoPile(const std::string& cashTemplate, SortMoneyInContainer* pile, engine::Vector3 at, uint64_t value,
                 std::string_view payer);

}  // namespace Halvane::Brumalo
