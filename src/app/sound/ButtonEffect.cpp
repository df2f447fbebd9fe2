/*
 * Reacts to a button's press, release and click with scaling, sound and haptics, and switches a
 * tab between its two looks. OnStart finds the button and subscribes to its events; the handlers
 * do nothing while it is not interactable. Scaling acts on the component's own layout box, whereas
 * SetSelecting slides the unselect box, so the two kinds of tween have different targets and do
 * not stop each other.
 */
#include "app/sound/ButtonEffect.h"

#include "app/sound/SFX.h"
#include "app/sound/SoundEvent.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"

namespace Tesk {

ENGINE_REGISTER_COMPONENT(ButtonEffect);

using engine::Tween;
using engine::Vector2;

void ButtonEffect::ScaleTo(float to, float duration, bool realtime) {
    auto* rect = &LayoutRect();
    // A quick release arrives while the press is still growing. With the old tween gone, the new
    // one starts from the current scale, say 1.05, and goes to 1.
    Tween::Kill(rect);
    Tween::To([rect] { return rect->scale; }, [rect](Vector2 s) { rect->scale = s; }, {to, to}, duration)
        .SetTarget(rect)
        .SetRealtime(realtime);
}

void ButtonEffect::OnStart() {
    if (!btn) btn = GetComponent<engine::ui::Button>();
    if (btn) {
        btn->onPress.AddListener([this] { OnPress(); });
        btn->onRelease.AddListener([this] { OnRelease(); });
        btn->onClick.AddListener([this] { OnClick(); });
    }
    if (isAttention) {
        auto* rect = &LayoutRect();
        // The pulse runs from 1 to 0.9 and back, one second a cycle. It has the same target as
        // ScaleTo, so the first press or release that scales ends it.
        rect->scale = {1, 1};
        Tween::To([rect] { return rect->scale; }, [rect](Vector2 s) { rect->scale = s; }, {0.9f, 0.9f}, 0.5f)
            .SetTarget(rect)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetRealtime();
    }
}

void ButtonEffect::OnPress() {
    if (Live() && scaleEffect) ScaleTo(1.1f, 0.2f, false);
}

void ButtonEffect::OnRelease() {
    if (Live() && scaleEffect) ScaleTo(1.0f, 0.1f, true);
}

void ButtonEffect::OnClick() {
    if (!Live() || !playSound) return;
    if (auto* sfx = SFX::Instance()) {
        sfx->PlaySound(SoundEvent::ButtonClicked, 1, false, false);
        sfx->VibrateSelection();
    }
}

int ButtonEffect::AddListener(std::function<void()> action, bool clearAll) {
    // Callers may come before OnStart has found the button. With no button on the object the
    // result is 0.
    if (!btn) btn = GetComponent<engine::ui::Button>();
    if (!btn) return 0;
    // Empties the button's whole click list, not just listeners added through this method.
    if (clearAll) btn->onClick.RemoveAllListeners();
    return btn->onClick.AddListener(std::move(action));
}

void ButtonEffect::RemoveListener(int id) {
    if (btn) btn->onClick.RemoveListener(id);
}

void ButtonEffect::SetInteractable(bool value) {
    if (!btn) btn = GetComponent<engine::ui::Button>();
    if (btn) btn->SetInteractable(value);
}

void ButtonEffect::SetSelecting(bool isSelecting, bool withScaleEffect) {
    if (!selecting || !unselect) return;
    // The rest positions are taken once, before the first slide; later the unselect box may be
    // away from its own place.
    if (!originPosCached) {
        originPosSelecting = selecting->anchoredPosition;
        originPosUnSelect = unselect->anchoredPosition;
        originPosCached = true;
    }
    auto* moving = unselect.Get();
    Tween::Kill(moving);
    auto moveY = [moving](float y, float duration) {
        return Tween::Float([moving] { return moving->anchoredPosition.y; },
                            [moving](float v) { moving->anchoredPosition.y = v; }, y, duration)
            .SetTarget(moving);
    };
    if (isSelecting) {
        engine::Ref<engine::ui::RectTransform> shown = selecting, hidden = unselect;
        // The unselect box slides to the selected height and the looks swap on arrival. With
        // heights 30 and 0 it moves from 0 to 30, then hides. Deselecting swaps first, then slides
        // it back from 30 to 0.
        moveY(originPosSelecting.y, selectAnimTime).OnComplete([shown, hidden] {
            if (shown) shown->gameObject().SetActive(true);
            if (hidden) hidden->gameObject().SetActive(false);
        });
        if (withScaleEffect) moving->scale = {1.58f, 1.58f};
    } else {
        selecting->gameObject().SetActive(false);
        unselect->gameObject().SetActive(true);
        moveY(originPosUnSelect.y, selectAnimTime);
        if (withScaleEffect) moving->scale = {1, 1};
    }
}

void ButtonEffect::Bind(engine::FieldBinder& b) {
    b.Field("playSound", playSound);
    b.Field("scaleEffect", scaleEffect);
    b.Field("isAttention", isAttention);
    b.Field("selectAnimTime", selectAnimTime);
    b.Field("selecting", selecting);
    b.Field("unselect", unselect);
    b.Field("btn", btn);
}

}  // namespace Tesk
