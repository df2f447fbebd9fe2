/*
 * Keeps one button of a row marked as selected and reacts to taps by index. OnStart collects the
 * buttons, gives each a listener with its position and clears the marks. OnClickButton is the one
 * path for taps, including the one Refresh makes after showing the bar. The marks on the buttons
 * and indexBtnSelected describe the same selection and must change together; -1 means none.
 */
#include "game/ui/NavigationBar.h"

#include <fmt/format.h>

#include "analytics/Tracking.h"
#include "app/overlays/NoticeText.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "game/ui/UICtrl.h"
#include "tesk/EventDispatcherExtension.h"
#include "tesk/Logs.h"

namespace Halvane::Brumalo::UI {

ENGINE_REGISTER_COMPONENT(NavigationBar);

namespace {
void Notice(const char* text) {
    if (auto* notice = NoticeText::Instance()) notice->ShowNotice(text, false);
}
}  // namespace

void NavigationBar::OnStart() {
    // A list already bound is kept; only an empty one is filled from the children. The listeners
    // hold positions, not buttons, so the list must keep its order from here on.
    if (arrBtns.empty())
        for (auto* b : GetComponentsInChildren<NavigationButton>(true)) arrBtns.emplace_back(b);
    for (size_t i = 0; i < arrBtns.size(); ++i)
        if (arrBtns[i] && arrBtns[i]->Button()) arrBtns[i]->Button()->AddListener([this, i] { OnClickButton(static_cast<int>(i)); });
    Tesk::EventDispatcherExtension::AddListener<GameStateChanged>(this, &NavigationBar::Refresh);
    RefreshStateSelected();
}

void NavigationBar::RefreshStateSelected() {
    for (auto& b : arrBtns) EnableNavigationBarButton(b.Get(), false);
}

// Missing and disabled buttons are skipped and keep the look they had.
void NavigationBar::EnableNavigationBarButton(NavigationButton* b, bool on) {
    if (b && b->enabled()) b->SetItemSelected(on);
}

// The callback goes through the same steps as a player's tap on the third button. On a bar with
// fewer than three buttons the range check drops it.
void NavigationBar::Refresh() {
    engine::Ref<NavigationBar> self(this);
    Show(false, [self] {
        if (self) self->OnClickButton(2);
    });
}

void NavigationBar::OnClickButton(int index) {
    Logs::Log(fmt::format("ShowNavbar {0}", index));
    if (index < 0 || index >= static_cast<int>(arrBtns.size())) return;
    NavigationButton* b = arrBtns[static_cast<size_t>(index)].Get();
    // Reported ahead of the checks below, so taps on unavailable buttons count too; an empty slot
    // is reported with an empty name.
    if (auto* tracking = Tracking::Instance()) tracking->LogButtonClick(b ? b->gameObject().name : "", "Home");
    Logs::Log(fmt::format("ShowNavbar {0}", index));
    if (!b) return;
    if (!b->IsAvailable()) {
        Notice(ComingSoonUnavailable);
        return;
    }
    // With 1 selected, a tap on 3 unmarks 1, marks 3 and stores 3. A second tap on 3 lands here,
    // unmarks it and stores -1.
    if (index == indexBtnSelected) {
        EnableNavigationBarButton(b, false);
        indexBtnSelected = -1;
        if (auto* ui = UICtrl::Instance()) ui->HideCurrent(true, {}, true);
        return;
    }
    if (indexBtnSelected >= 0) EnableNavigationBarButton(arrBtns[static_cast<size_t>(indexBtnSelected)].Get(), false);
    indexBtnSelected = std::min(index, static_cast<int>(arrBtns.size()) - 1);
    EnableNavigationBarButton(arrBtns[static_cast<size_t>(indexBtnSelected)].Get(), true);
    Notice(ComingSoon);
}

// Resetting the index matters as much as the marks: with the old one kept, the next tap on that
// button would count as an unselect.
void NavigationBar::BackToHome() {
    RefreshStateSelected();
    indexBtnSelected = -1;
}

void NavigationBar::Bind(engine::FieldBinder& b) {
    Frame::Bind(b);
    b.Field("arrBtns", arrBtns);
    b.Field("indexBtnSelected", indexBtnSelected);
}

}  // namespace Halvane::Brumalo::UI
