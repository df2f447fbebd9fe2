/*
 * Keeps an object bobbing between two local heights by chaining tweens: each leg starts the other
 * from its completion callback, and enabling the object restarts the cycle with the downward leg.
 */
#include "game/player/Arrow.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/Tween.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Arrow);

void Arrow::Bind(engine::FieldBinder& b) {
    b.Field("bottom", bottom);
    b.Field("top", top);
    b.Field("botEase", botEase);
    b.Field("topEase", topEase);
    b.Field("toBotDuration", toBotDuration);
    b.Field("toTopDuration", toTopDuration);
}

// A fresh bob each time, so enabling twice never runs two at once.
void Arrow::OnEnable() {
    engine::Tween::Kill(&transform());
    ToBottom();
}

void Arrow::ToBottom() {
    // The Ref reads null once the arrow is gone, so a late callback ends the chain instead of
    // calling into a destroyed object.
    engine::Ref<Arrow> self(this);
    engine::Tween::MoveLocalY(transform(), bottom, toBotDuration).SetEase(botEase).OnComplete([self] {
        if (self) self->ToTop();
    });
}

void Arrow::ToTop() {
    engine::Ref<Arrow> self(this);
    engine::Tween::MoveLocalY(transform(), top, toTopDuration).SetEase(topEase).OnComplete([self] {
        if (self) self->ToBottom();
    });
}

}  // namespace Halvane::Brumalo
