/*
 * Drives a bar whose text, fill, handle and background may each be missing. The fill image's
 * amount is the only record of progress: SetProgress writes it at once, DoFill tweens it,
 * CurrentProgress reads it back, and PlaceHandle works out the handle's position from it. Fades go
 * through FadeAll, which treats text and images alike.
 */
#include "app/boot/LoadingProgressBar.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"

namespace Tesk {

ENGINE_REGISTER_COMPONENT(LoadingProgressBar);

void LoadingProgressBar::SetProgress(float progress, bool showText) {
    // showText counts only when this call brings up a hidden bar; on a bar already active the text
    // stays as it is.
    if (!gameObject().activeSelf()) Show(showText, false);
    if (progressFill) progressFill->SetFillAmount(std::clamp(progress, 0.0f, 1.0f));
    PlaceHandle();
}

void LoadingProgressBar::DoFill(float progress, float duration) {
    if (!progressFill) return;
    // Ends a tween already running on the fill, so that two do not write to it at the same time.
    engine::Tween::Kill(progressFill.Get());
    engine::Tween::Fill(*progressFill, progress, duration);
    PlaceHandle();
}

void LoadingProgressBar::Show(bool showText, bool) {
    gameObject().SetActive(true);
    if (!loadingText) return;
    if (showText) loadingText->Show();
    else loadingText->Hide();
}

void LoadingProgressBar::Hide() {
    gameObject().SetActive(false);
    if (loadingText) loadingText->Hide();
    // Show leaves the amount alone, so without this the bar would come back with its old progress.
    if (progressFill) progressFill->SetFillAmount(0);
}

void LoadingProgressBar::FadeIn(float duration) { FadeAll(1, duration); }
void LoadingProgressBar::FadeOut(float duration) { FadeAll(0, duration); }

void LoadingProgressBar::FadeAll(float to, float duration) {
    // The text's FadeIn takes the target alpha, so the same call serves both directions: 1 for in,
    // 0 for out.
    if (loadingText) loadingText->FadeIn(duration, to);
    for (engine::ui::Image* image : {progressFill.Get(), handlerIcon.Get(), Background()}) {
        if (!image) continue;
        engine::Tween::Kill(image);
        engine::Tween::Fade(*image, to, duration).SetRealtime();
    }
}

void LoadingProgressBar::HideHandler() {
    if (handlerIcon) handlerIcon->gameObject().SetActive(false);
}

float LoadingProgressBar::CurrentProgress() const { return progressFill ? progressFill->FillAmount() : 0; }

// The handle stands at the fill's end: the fill rectangle's left edge plus the filled share of its width.
void LoadingProgressBar::PlaceHandle() {
    if (!handlerIcon || !progressFill) return;
    if (!handerTf) handerTf = handlerIcon->GetComponent<engine::ui::RectTransform>();
    auto* fillRect = progressFill->GetComponent<engine::ui::RectTransform>();
    if (!handerTf || !fillRect) return;
    handlerIcon->gameObject().SetActive(true);
    const auto rect = fillRect->LocalRect();
    // With the fill anchored at x 0, its left edge at -100, a width of 200 and an amount of 0.25,
    // the handle goes to 0 - 100 + 50 = -50.
    handerTf->anchoredPosition.x = fillRect->anchoredPosition.x + rect.xMin() + progressFill->FillAmount() * rect.width;
}

engine::ui::Image* LoadingProgressBar::Background() {
    if (!bg) bg = GetComponent<engine::ui::Image>();
    return bg.Get();
}

void LoadingProgressBar::Bind(engine::FieldBinder& b) {
    b.Field("loadingText", loadingText);
    b.Field("progressFill", progressFill);
    b.Field("handlerIcon", handlerIcon);
    b.Field("bg", bg);
}

}  // namespace Tesk
