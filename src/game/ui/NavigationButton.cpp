/*
 * Animates a bar button between its selected and unselected looks. SetItemSelected starts an icon
 * scale and a background fade together, each on its own target, so either can be stopped and
 * restarted without touching the other.
 */
#include "game/ui/NavigationButton.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"

namespace Halvane::Brumalo::UI {

ENGINE_REGISTER_COMPONENT(NavigationButton);

void NavigationButton::SetItemSelected(bool on) {
    DoScaleIcon(on ? 1.0f : 0.8f);
    EnabaleBackGround(on);
    isSelected = on;
}

void NavigationButton::DoScaleIcon(float s) {
    if (!icon) return;
    auto* box = &engine::ui::RectTransform::Of(icon->gameObject());
    // Stops a scale still running, so that two tweens do not write to the same box. The new one
    // starts from the size reached so far.
    engine::Tween::Kill(box);
    engine::Tween::To([box] { return box->scale; }, [box](engine::Vector2 v) { box->scale = v; }, {s, s}, IconScaleSeconds)
        .SetTarget(box)
        .SetRealtime();
}

void NavigationButton::EnabaleBackGround(bool on) {
    if (!hasBackground || !background) return;
    engine::Tween::Kill(background.Get());
    // Alpha is put at the far end first, so the fade covers the full range: 0 to 1 when selected,
    // 1 to 0 when not.
    background->SetAlpha(on ? 0.0f : 1.0f);
    engine::Tween::Fade(*background, on ? 1.0f : 0.0f, BackgroundFadeSeconds).SetRealtime();
}

void NavigationButton::Bind(engine::FieldBinder& b) {
    ButtonUI::Bind(b);
    b.Field("clickObj", clickObj);
    b.Field("isAvailable", isAvailable);
}

}  // namespace Halvane::Brumalo::UI
