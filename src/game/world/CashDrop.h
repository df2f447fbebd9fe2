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

struct CashDrop {
    engine::SceneObject* object = nullptr;
    CashObject* cash = nullptr;   // null when the template carries no CashObject
    explicit operator bool() const { return object != nullptr; }
};

CashDrop MakeCash(const std::string& cashTemplate, engine::Transform* parent, engine::Vector3 at, uint64_t value,
                  std::string_view payer);

}  // namespace Halvane::Brumalo
