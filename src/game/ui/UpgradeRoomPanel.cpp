/*
 * Passes the title and the rewards of an upgrade on to the label and the three cards. No choice is
 * handled here, as the cards send it themselves. A setter whose label or card is not bound does
 * nothing, so a panel authored with fewer cards can still be filled.
 */
#include "game/ui/UpgradeRoomPanel.h"

#include <fmt/format.h>

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(UpgradeRoomPanel);

void UpgradeRoomPanel::Bind(engine::FieldBinder& b) {
    Frame::Bind(b);
    b.Field("levelText", levelText);
    b.Field("option1", option1);
    b.Field("option2", option2);
    b.Field("optionVIP", optionVIP);
}

void UpgradeRoomPanel::SetLevelTitleText(uint32_t nextLv) {
    if (levelText) levelText->SetText(fmt::format("LEVEL {0}", nextLv));
}

void UpgradeRoomPanel::SetOption1(const std::string& picture, uint32_t sakura, int32_t money) {
    if (option1) option1->UpdateOption(picture, sakura, money);
}

void UpgradeRoomPanel::SetOption2(const std::string& picture, uint32_t sakura, int32_t money) {
    if (option2) option2->UpdateOption(picture, sakura, money);
}

void UpgradeRoomPanel::SetOptionVIP(const std::string& picture, uint32_t sakura, int32_t money, int32_t goldUse) {
    if (optionVIP) optionVIP->UpdateOption(picture, sakura, money, goldUse);
}

}  // namespace Halvane::Brumalo
