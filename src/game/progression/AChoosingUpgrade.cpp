#include "game/progression/AChoosingUpgrade.h"

#include <fmt/format.h>

#include "app/UserData.h"
#include "engine/FieldBinder.h"
#include "game/progression/PlayTracking.h"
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
    isChoosing = true;
    StartRoutine(ChooseVisual());
}

void AChoosingUpgrade::CloseOptionPanel(const EventDefine::OnChosenVisualOption& e) {
    if (!isChoosing) return;
    isChoosing = false;
    chosenOption = e.chosenOption;
}

engine::Routine AChoosingUpgrade::ChooseVisual() {
    PrepareChoice();
    UpgradeRoomPanel::Show(lv);
    co_await engine::WaitWhile([this] { return isChoosing; });
    ApplyChoice(chosenOption);
    EndUpgrade();
    Tesk::UserData::Inventory().DeletePendingChoice(id, lv);
    PlayTracking::ReportPurchase(*this);
    EventDispatcherExtension::Dispatch<EventDefine::OnUpgradeDone>(this);
    Hide();
    AfterChoice();
}

}  // namespace Halvane::Brumalo
