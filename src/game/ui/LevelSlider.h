#pragma once
// A second inn-level display: "Level N" with a bar of the sakura total against the next level's
// threshold and the two as "s/t". On a level-up only the level text changes; the bar keeps its
// value until the next sakura change. Past the last level of the table (no threshold) the bar is
// left as it is, as it is for any finish of 0 or less.
#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/ItemUI.h"

namespace Halvane::Brumalo::UI {

class LevelSlider : public ItemUI {
public:
    engine::Ref<engine::ui::Label> textProgess;
    engine::Ref<engine::ui::Image> progessLevel;   // the slider, 0..1, as the image's fill

    void SetLevelInfo(uint32_t level, double current, double finish);
    void SetLevelInfo(const std::string& levelName, double current, double finish);
    void SetProgessLevel(double current, double finish);
    void UpdateProgress();
    void OnCurrencyChange() { UpdateProgress(); }
    void LevelUp();

    void OnStart() override;
    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Halvane::Brumalo::UI
