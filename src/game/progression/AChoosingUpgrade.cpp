/*
 * Puts a choice of looks between paying for an upgrade and finishing it. OnCompleted saves the
 * choice as pending and starts a routine that tries to offer the panel each frame until an
 * OnChosenVisualOption event clears isChoosing. The routine then applies the option, removes the
 * pending record and announces the finished upgrade.
 */
#include "game/progression/AChoosingUpgrade.h"

#include <fmt/format.h>

#include "app/UserData.h"
#include "engine/FieldBinder.h"
#include "game/catalogue/GameData.h"
#include "game/progression/PlayTracking.h"
#include "game/ui/UICtrl.h"
#include "game/ui/UpgradeRoomPanel.h"
#include "tesk/EventDispatcherExtension.h"

namespace Halvane::Brumalo {

using Tesk::EventDispatcherExtension;

void AChoosingUpgrade::Bind(engine::FieldBinder& b) {
    AUpgrade::Bind(b);
    b.Field("nextLv", nextLv);
    b.Field("lvText", lvText);
}

void AChoosingUpgrade::ShowLevel() {
    if (lvText) lvText->SetText(fmt::format("Lv.{0}", lv));
}

void AChoosingUpgrade::OnCompleted() {
    Tesk::UserData::Inventory().SavePendingChoice(id, lv);
    EventDispatcherExtension::AddListener(this, &AChoosingUpgrade::CloseOptionPanel, true);
    // Set before the routine starts, since its loop ends at once when the flag is false.
    isChoosing = true;
    StartRoutine(ChooseVisual());
}

void AChoosingUpgrade::CloseOptionPanel(const EventDefine::OnChosenVisualOption& e) {
    if (!isChoosing) return;
    auto* ui = UICtrl::Existing();
    auto* panel = ui ? ui->Get<UpgradeRoomPanel>() : nullptr;
    // A panel open for another point: not this point's choice.
    if (panel && panel->Owner() && panel->Owner() != this) return;
    isChoosing = false;
    chosenOption = e.chosenOption;
    if (panel && panel->Owner() == this) {
        panel->SetOwner(nullptr);
        ui->Close(*panel, true);
    }
}

void AChoosingUpgrade::FillPanel(UpgradeRoomPanel& panel) const {
    // Without a catalogue or a level entry the picture names are empty, but the three options are
    // still set.
    const LevelInfo* level = GameData::Instance() ? GameData::Instance()->GetObject(id, lv) : nullptr;
    auto picture = [level](size_t look) { return level ? level->GetAvatar2D(look) : std::string(); };
    panel.SetLevelTitleText(lv);
    panel.SetOption1(picture(0), FreeSakura(), 1);
    panel.SetOption2(picture(1), FreeSakura(), 1);
    panel.SetOptionVIP(picture(2), VipSakura(), 1, VipGold());
}

void AChoosingUpgrade::OfferChoice() {
    auto* ui = UICtrl::Existing();
    auto* panel = ui && ui->HasPanel<UpgradeRoomPanel>() ? ui->Get<UpgradeRoomPanel>() : nullptr;
    // Called every frame, so it gives way while another panel is active or the UI is busy and
    // tries again on the next frame; the owner test stops it from refilling its own open panel.
    if (!panel || panel->Owner() == this || ui->HasActiving() || ui->IsBusy()) return;
    FillPanel(*panel);
    panel->SetOwner(this);
    ui->Show<UpgradeRoomPanel>(true, {}, true, true);
}

engine::Routine AChoosingUpgrade::ChooseVisual() {
    PrepareChoice();
    while (isChoosing) {
        OfferChoice();
        co_await engine::NextFrame();
    }
    ApplyChoice(chosenOption);
    EndUpgrade();
    // Removed only after ApplyChoice, so the pending record lasts for as long as the choice is
    // open.
    Tesk::UserData::Inventory().DeletePendingChoice(id, lv);
    PlayTracking::ReportPurchase(*this);
    EventDispatcherExtension::Dispatch<EventDefine::OnUpgradeDone>(this);
    Hide();
    AfterChoice();
}

}  // namespace Halvane::Brumalo
