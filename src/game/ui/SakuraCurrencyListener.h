#pragma once
// The inn level on the in-game screen: the level, a bar filled by the sakura total against the
// next level's threshold (both totals, so the bar starts part-full after a level-up), and the two
// numbers. A level-up fills the level-up panel with the new level and its reward and opens it.
//
// Mend: past the last level of the sakura table the next threshold used to read 0 (a missing
// row), dividing the bar by zero. The display stops at the last level: the bar is full and the
// next threshold reads "MAX".
#include <cstdint>
#include <optional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Halvane::Brumalo {

class SakuraCurrencyListener : public engine::Component {
public:
    static constexpr const char* MaxText = "MAX";

    engine::Ref<engine::ui::Label> currencyText;          // the level
    engine::Ref<engine::ui::Image> progressBar;           // filled by total / next threshold
    engine::Ref<engine::ui::Label> currentSakuraText;
    engine::Ref<engine::ui::Label> nextLevelSakuraText;

    // The sakura total that reaches `level`; none past the last row of the table.
    static std::optional<uint32_t> Threshold(uint32_t level);

    void UpdateDisplay();
    void UpgradeProgress();
    void LevelUp();
    void OnCurrencyChange();

    void Bind(engine::FieldBinder& binder) override;
    void OnStart() override;
};

}  // namespace Halvane::Brumalo
