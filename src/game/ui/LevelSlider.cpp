/*
 * Shows the inn level as a name, a fill and a count. Start and each sakura change go through
 * UpdateProgress, which reads the stored level and total, and ends in SetProgessLevel, where
 * unusable values are dropped. A level-up takes the same path with values chosen to be dropped.
 */
#include "game/ui/LevelSlider.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/UserData.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "game/EventDefine.h"
#include "game/ui/SakuraCurrencyListener.h"
#include "tesk/EventDispatcherExtension.h"

namespace Halvane::Brumalo::UI {

ENGINE_REGISTER_COMPONENT(LevelSlider);

using Tesk::UserData;

void LevelSlider::Bind(engine::FieldBinder& b) {
    ItemUI::Bind(b);
    b.Field("textProgess", textProgess);
    b.Field("progessLevel", progessLevel);
}

void LevelSlider::OnStart() {
    ItemUI::OnStart();
    Tesk::EventDispatcherExtension::AddListener<EventDefine::OnSakuraChanged>(this, &LevelSlider::OnCurrencyChange);
    Tesk::EventDispatcherExtension::AddListener<EventDefine::OnUpLevel>(this, &LevelSlider::LevelUp);
    UpdateProgress();
}

void LevelSlider::UpdateProgress() {
    const uint32_t level = UserData::CurrentSakuraLevel();
    // At level 3 this asks for the threshold of level 4. No threshold becomes 0, which
    // SetProgessLevel ignores.
    const auto next = SakuraCurrencyListener::Threshold(level + 1);
    SetLevelInfo(level, UserData::CurrentSakura(), next.value_or(0));
}

void LevelSlider::SetLevelInfo(uint32_t level, double current, double finish) {
    SetLevelInfo(fmt::format("Level {0}", level), current, finish);
}

void LevelSlider::SetLevelInfo(const std::string& levelName, double current, double finish) {
    SetText(levelName, true);
    SetProgessLevel(current, finish);
}

// The finish test comes first and keeps the division from meeting 0. For 30 of 40 the fill is
// 0.75; for 50 of 40 it stops at 1 while the text still says "50/40".
void LevelSlider::SetProgessLevel(double current, double finish) {
    if (finish <= 0 || !progessLevel || current / finish < 0) return;
    progessLevel->SetFillAmount(static_cast<float>(std::min(current / finish, 1.0)));
    if (textProgess) textProgess->SetText(fmt::format("{0}/{1}", current, finish));
}

// -1 / 1 is below 0, so SetProgessLevel returns early and only the name is written.
void LevelSlider::LevelUp() { SetLevelInfo(UserData::CurrentSakuraLevel(), -1, 1); }

}  // namespace Halvane::Brumalo::UI
