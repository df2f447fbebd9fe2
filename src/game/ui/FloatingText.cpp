/*
 * Moves a text upwards while fading all graphics found under it at start, then destroys the
 * object. OnStart records the starting position and opacities, and OnUpdate computes each frame
 * from those values, so no rounding builds up.
 */
#include "game/ui/FloatingText.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(FloatingText);

void FloatingText::Bind(engine::FieldBinder& b) {
    b.Field("rise", rise);
    b.Field("duration", duration);
    b.Field("hold", hold);
}

void FloatingText::OnStart() {
    for (auto* g : GetComponentsInChildren<engine::ui::Graphic>()) faded.push_back({g, g->color.a});
    start = transform().localPosition();
    // A world canvas moves its object; a widget on a screen canvas moves in its layout.
    auto* rect = gameObject().GetComponent<engine::ui::RectTransform>();
    onScreen = rect && !gameObject().GetComponent<engine::ui::Canvas>();
    if (onScreen) startAnchored = rect->anchoredPosition;
}

void FloatingText::OnUpdate() {
    age += engine::Time::deltaTime();
    // A duration of zero or less counts as finished, so the object goes on its first update.
    const float t = duration > 0 ? std::min(1.0f, age / duration) : 1.0f;
    const float up = rise * (1 - (1 - t) * (1 - t));   // quick at first, settling
    if (onScreen) engine::ui::RectTransform::Of(gameObject()).anchoredPosition = {startAnchored.x, startAnchored.y + up};
    else transform().SetLocalPosition(start + engine::Vector3{0, up, 0});
    // With hold at 0.3, strength is 1 until t = 0.3, 0.5 at 0.65 and 0 at the end. The lower bound
    // keeps the divisor from vanishing when hold is close to 1.
    const float strength = t <= hold ? 1.0f : 1 - (t - hold) / std::max(1e-3f, 1 - hold);
    for (auto& f : faded) f.graphic->color.a = f.alpha * strength;
    if (t >= 1) engine::Destroy(&gameObject());
}

}  // namespace Halvane::Brumalo
