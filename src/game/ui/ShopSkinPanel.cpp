/*
 * Builds the skin grid and turns taps into changes of UserData. OnStart wires the buttons, has
 * BuildEntries clone one template per catalogue record, and hides the panel unless it is on top of
 * the stack. A tap reaches OnClickSkin, which selects the skin, counts an advertisement or does
 * nothing. SelectedItem moves the highlight and stores the id, SaveNameTag stores the name, and
 * both then call Announce.
 */
#include "game/ui/ShopSkinPanel.h"

#include <fmt/format.h>

#include "app/UserData.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneFile.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Label.h"
#include "game/catalogue/GameData.h"
#include "game/ui/PlayerLookChanged.h"
#include "game/ui/UICtrl.h"
#include "tesk/EventDispatcher.h"
#include "tesk/Logs.h"

namespace Halvane::Brumalo::UI {

ENGINE_REGISTER_COMPONENT(ShopSkinPanel);

using Tesk::UserData;

void ShopSkinPanel::Announce() { Tesk::EventDispatcher::Instance()->Dispatch<PlayerLookChanged>(); }

void ShopSkinPanel::OnStart() {
    if (btnExit)
        btnExit->onClick.AddListener([] {
            if (auto* ui = UICtrl::Instance()) ui->BackToHome();
        });
    if (btnSaveNamePlayer)
        if (auto* effect = btnSaveNamePlayer->Button()) effect->AddListener([this] { SaveNameTag(); });
    BuildEntries();
    if (inputField) inputField->SetTextWithoutNotify(UserData::PlayerName());
    auto* ui = UICtrl::Instance();
    // A panel that the stack is just opening is already on top here and must stay visible; in any
    // other case it starts hidden.
    if (!ui || ui->Top() != this) gameObject().SetActive(false);
}

void ShopSkinPanel::BuildEntries() {
    auto* data = GameData::Instance();
    if (!data || !itemsHolder) return;
    const std::string inUse = UserData::SkinUsingID();
    // Counts the entries placed, not the records read, so a skipped record leaves no gap in the
    // grid.
    int index = 0;
    for (const auto& record : data->SkinData.AllData()) {
        if (record.id.empty()) continue;
        auto* copy = engine::SceneFile::InstantiateTemplate(itemSkinTemplate, &itemsHolder->transform());
        auto* entry = copy ? copy->GetComponent<ItemSkinUI>() : nullptr;
        // The same template serves all the records, so the build stops at the first failure. A
        // copy without an ItemSkinUI is destroyed so that it does not stay in the holder.
        if (!entry) {
            Logs::LogError(fmt::format("[ShopSkinPanel] no skin entry template '{}' with an ItemSkinUI", itemSkinTemplate));
            if (copy) engine::Destroy(copy);
            return;
        }
        copy->name = record.id;
        auto& box = engine::ui::RectTransform::Of(*copy);
        const int col = index % columns, row = index / columns;
        // Cells hang from the holder's top centre, with the columns spread evenly around it. With
        // 3 columns and cells of 300 by 340, index 0 lands at (-300, 0) and index 4, in column 1
        // of row 1, at (0, -340). The division above needs columns to be non-zero.
        box.anchorMin = box.anchorMax = {0.5f, 1};
        box.pivot = {0.5f, 1};
        box.anchoredPosition = {(col - (columns - 1) * 0.5f) * cellSize.x, -row * cellSize.y};
        ++index;
        const bool selected = inUse == record.id;
        entry->Populate(record, false, selected, [this](ItemSkinUI* e) { OnClickSkin(e); });
        if (auto* title = copy->transform().Find("Name"))
            if (auto* label = title->gameObject().GetComponent<engine::ui::Label>()) label->SetText(record.id);
        if (selected) currentSelectedSkin = entry;
        copy->SetActive(true);
        entries.emplace_back(entry);
    }
}

void ShopSkinPanel::OnClickSkin(ItemSkinUI* entry) {
    if (!entry) return;
    if (entry->OwnerSkin()) {
        SelectedItem(entry);
        return;
    }
    if (entry->Data.typeClaim != TypeClaimSkin::Ads) return;
    const int32_t watched = UserData::IncreaseAmountSkinAdsWatched(entry->Data.id, 1);
    // With amountRequire at 3, counts of 1 and 2 keep the entry locked, and 3 goes on to own,
    // unlock and select it.
    if (watched < entry->Data.amountRequire) {
        entry->LockSkin();
        return;
    }
    UserData::SetOwnSkin(entry->Data.id, true);
    entry->UnlockSkins(true);
    SelectedItem(entry);
}

void ShopSkinPanel::SelectedItem(ItemSkinUI* entry) {
    // The old highlight is cleared before the new one is set, so a tap on the skin already in use
    // leaves it selected.
    if (currentSelectedSkin) currentSelectedSkin->Selected(false);
    entry->Selected(true);
    currentSelectedSkin = entry;
    // Stored before Announce: the event carries no data, so a listener has to read the new look
    // from elsewhere.
    UserData::SetSkinUsingID(entry->Data.id);
    Announce();
}

void ShopSkinPanel::SaveNameTag() {
    // What was typed, not the save button's own text (which used to be saved instead).
    if (!inputField) return;
    UserData::SetPlayerName(inputField->Text());
    inputField->SetTextWithoutNotify(UserData::PlayerName());   // an empty field shows the kept name again
    Announce();
}

void ShopSkinPanel::Bind(engine::FieldBinder& b) {
    Frame::Bind(b);
    b.Field("btnExit", btnExit);
    b.Field("itemSkinTemplate", itemSkinTemplate);
    b.Field("itemsHolder", itemsHolder);
    b.Field("btnSaveNamePlayer", btnSaveNamePlayer);
    b.Field("inputField", inputField);
    b.Field("columns", columns);
    b.Field("cellSize", cellSize);
}

}  // namespace Halvane::Brumalo::UI
