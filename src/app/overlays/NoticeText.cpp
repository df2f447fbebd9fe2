/*
 * Shows a notice with two separate tweens, a rise and a delayed fade, on one label made on demand.
 * ShowNotice first stops both and resets what they changed, so a notice can interrupt another at
 * any moment.
 */
#include "app/overlays/NoticeText.h"

#include "engine/ComponentRegistry.h"
#include "engine/SceneObject.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_COMPONENT(NoticeText);

using engine::Tween;

namespace {
const engine::Color White{1, 1, 1, 1};
const engine::Color ErrorOutline{0.85f, 0.1f, 0.1f, 1};
const engine::Color PlainOutline{0, 0, 0, 1};
constexpr float OutlineWidth = 3;
const engine::Vector2 TextSize{1000, 120};
}  // namespace

engine::ui::Label& NoticeText::Text() {
    // A label already wired is used as it is; the size, font size and outline width below go only
    // to one made here.
    if (!noticeText) {
        auto* o = scene().CreateObject("Text", &transform());
        auto& rt = engine::ui::RectTransform::Of(*o);
        rt.sizeDelta = TextSize;
        auto* label = o->AddComponent<engine::ui::Label>();
        label->fontSize = FontSize;
        label->raycastTarget = false;
        label->outlineWidth = OutlineWidth;
        noticeText = label;
    }
    return *noticeText;
}

void NoticeText::ShowNotice(const std::string& message, bool errorMessage) {
    auto& label = Text();
    auto* rt = &label.rectTransform();
    label.gameObject().SetActive(true);
    Tween::Kill(&label);
    Tween::Kill(rt);
    label.SetText(message);
    // An earlier fade may have left the alpha anywhere down to 0, so the whole colour is set
    // again.
    label.color = White;
    label.outlineColor = errorMessage ? ErrorOutline : PlainOutline;
    rt->anchoredPosition = {0, 0};
    Tween::Float([rt] { return rt->anchoredPosition.y; }, [rt](float y) { rt->anchoredPosition.y = y; }, RiseTo, RiseSeconds)
        .SetTarget(rt)
        .SetEase(engine::Ease::OutBack)
        .SetRealtime();
    engine::Ref<engine::ui::Label> shown(&label);
    // The delay counts from the start of the notice, not the end of the rise: up by 0.4 s, still
    // until 0.7 s, hidden at 1.0 s.
    Tween::Fade(label, 0, FadeSeconds).SetDelay(FadeDelay).SetRealtime().OnComplete([shown] {
        if (shown) shown->gameObject().SetActive(false);
    });
}
