/*
 * A tap runs through OnTab, which clears the whole bar, opens the tab's panel through UICtrl and
 * marks its button. The buttons keep the visible state; no current tab is stored here, and whether
 * a tab is open is read from its panel's object in the scene.
 */
#include "game/ui/tabs/NavigationBar.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "game/ui/UICtrl.h"
#include "game/ui/tabs/CostumePanel.h"
#include "game/ui/tabs/DailyPanel.h"
#include "game/ui/tabs/MapPanel.h"
#include "game/ui/tabs/ShopPanel.h"
#include "game/ui/tabs/TalentPanel.h"

namespace Halvane::Brumalo {

[[maybe_unused]] static const bool registered = engine::ComponentRegistry::Register<NavigationBar>("Brumalo.NavigationBar");

void NavigationBar::OnStart() {
    // The loop below gives each bound button a listener with its own copy of the tab value.
    const std::pair<Tesk::ButtonEffect*, Tab> tabs[] = {
        {btnTalentTree.Get(), Talent}, {btnCostume.Get(), Costume}, {btnMap.Get(), Map}, {btnDaily.Get(), Daily}, {btnShop.Get(), Shop}};
    for (auto [button, tab] : tabs)
        if (button) button->AddListener([this, tab] { OnTab(tab); });
}

Tesk::ButtonEffect* NavigationBar::ButtonOf(Tab tab) const {
    switch (tab) {
    case Talent: return btnTalentTree.Get();
    case Costume: return btnCostume.Get();
    case Map: return btnMap.Get();
    case Daily: return btnDaily.Get();
    case Shop: return btnShop.Get();
    }
    // Reached only for a value outside the five tabs; callers test for null anyway, since a button
    // may be unbound.
    return nullptr;
}

void NavigationBar::ScaleEffectButton(Tesk::ButtonEffect* button, float size) {
    if (button) button->SetWidth(size);
}

void NavigationBar::ResetTabs() {
    // HideCurrent is asked for only when UICtrl reports an active screen.
    if (auto* ui = UICtrl::Instance(); ui && ui->HasActiving()) ui->HideCurrent(false, {}, true);
    for (auto tab : {Talent, Costume, Map, Daily, Shop})
        if (auto* b = ButtonOf(tab)) {
            b->SetInteractable(true);
            b->SetSelecting(false, true);
            ScaleEffectButton(b, TabWidth);
        }
}

void NavigationBar::OnTab(Tab tab) {
    const size_t index = static_cast<size_t>(tab);
    // For Map the index is 2, so frames[2] is asked. A short list or an unset entry counts as not
    // open, and the tap goes on to show the panel.
    if (index < frames.size() && frames[index] && frames[index]->gameObject().activeInHierarchy()) return;
    // The reset comes before the widening and selecting, because it sets all five tabs to closed,
    // this one included; run later it would undo both.
    ResetTabs();
    ScaleEffectButton(ButtonOf(tab), OpenTabWidth);
    if (auto* ui = UICtrl::Instance()) {
        switch (tab) {
        case Talent: ui->Show<TalentPanel>(true, {}, true, true); break;
        case Costume: ui->Show<CostumePanel>(true, {}, true, true); break;
        case Map: ui->Show<MapPanel>(true, {}, true, true); break;
        case Daily: ui->Show<DailyPanel>(true, {}, true, true); break;
        case Shop: ui->Show<ShopPanel>(true, {}, true, true); break;
        }
    }
    // The selection does not depend on UICtrl: without it the button is still marked.
    if (auto* b = ButtonOf(tab)) b->SetSelecting(true, true);
}

void NavigationBar::Bind(engine::FieldBinder& b) {
    b.Field("btnDaily", btnDaily);
    b.Field("btnShop", btnShop);
    b.Field("btnTalentTree", btnTalentTree);
    b.Field("btnCostume", btnCostume);
    b.Field("btnMap", btnMap);
    b.Field("frames", frames);
}

}  // namespace Halvane::Brumalo
