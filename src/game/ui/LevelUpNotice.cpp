/*
 * Turns a level-up event into a short message on screen. The handler reads the new level from the
 * store and its reward from the game data, makes a notice from the template under its own
 * transform and writes the text into the first label found there. It only reports the reward and
 * pays nothing itself.
 */
#include "game/ui/LevelUpNotice.h"

#include "app/UserData.h"
#include "app/currency/StringUtils.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneFile.h"
#include "engine/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/EventDefine.h"
#include "game/catalogue/GameData.h"
#include "tesk/EventDispatcherExtension.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(LevelUpNotice);

std::string LevelUpNotice::Text(uint32_t level, uint64_t reward) {
    std::string text = "Inn level " + std::to_string(level) + "!";
    if (reward > 0) text += "  +" + StringUtils::ToDotCurrency(reward);
    return text;
}

void LevelUpNotice::Bind(engine::FieldBinder& b) { b.Field("noticeTemplate", noticeTemplate); }

void LevelUpNotice::OnCreate() {
    Tesk::EventDispatcherExtension::AddListener<EventDefine::OnUpLevel>(this, &LevelUpNotice::OnUpLevel);
}

// Without game data the reward stays 0 and Text leaves the amount out. A template that cannot be
// made ends the call, and a notice without a label stays as the template made it.
void LevelUpNotice::OnUpLevel() {
    const uint32_t level = Tesk::UserData::CurrentSakuraLevel();
    uint64_t reward = 0;
    if (auto* data = GameData::Instance()) reward = data->GetSakuraRateOfLevel(level).Reward();
    auto* notice = engine::SceneFile::InstantiateTemplate(noticeTemplate, &transform());
    if (!notice) return;
    if (auto* label = notice->GetComponentInChildren<engine::ui::Label>()) label->SetText(Text(level, reward));
}

}  // namespace Halvane::Brumalo
