/*
 * Turns a payment into an object in the scene. MakeCash creates it, gives it its value and reports
 * the income; PayOntoPile adds the step of sorting it onto a pile.
 */
#include "game/world/CashDrop.h"

#include <fmt/format.h>

#include "engine/SceneFile.h"
#include "game/EventDefine.h"
#include "game/world/CashObject.h"
#include "game/world/LyingCash.h"
#include "game/world/SortMoneyInContainer.h"
#include "tesk/EventDispatcher.h"
#include "tesk/Logs.h"

namespace Halvane::Brumalo {

CashDrop MakeCash(const std::string& cashTemplate, engine::Transform* parent, engine::Vector3 at, uint64_t value,
                  std::string_view payer, IncomeSource source) {
    CashDrop drop;
    // An empty template name skips the instantiation and ends in the same error as a template that
    // made nothing.
    if (!cashTemplate.empty()) drop.object = engine::SceneFile::InstantiateTemplate(cashTemplate, parent, at, {});
    if (!drop.object) {
        ::Logs::LogError(fmt::format("[{}] no cash template '{}'", payer, cashTemplate));
        return drop;
    }
    drop.cash = drop.object->GetComponent<CashObject>();
    // Income is announced and counted as lying only when there is a CashObject to hold the value;
    // otherwise the object is returned with cash null.
    if (drop.cash) {
        drop.cash->SetValue(value);
        Tesk::EventDispatcher::Instance()->Dispatch(EventDefine::OnIncome{source, value});
        LyingCash::Dropped(value);
    }
    return drop;
}

void PayOntoPile(const std::string& cashTemplate, SortMoneyInContainer* pile, engine::Vector3 at, uint64_t value,
                 std::string_view payer, IncomeSource source) {
    CashDrop drop = MakeCash(cashTemplate, pile ? &pile->transform() : nullptr, at, value, payer, source);
    // The pile receives a null cash when the template has no CashObject.
    if (drop && pile) pile->Sort(drop.object, drop.cash);
}

}  // namespace Halvane::Brumalo
