/*
 * Animates the object's children as flying pieces, from directions and scales recorded at start,
 * and destroys the object when the time is up.
 */
#include "game/ui/Burst.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Burst);

void Burst::Bind(engine::FieldBinder& b) {
    b.Field("spread", spread);
    b.Field("height", height);
    b.Field("duration", duration);
}

void Burst::OnStart() {
    for (int i = 0; i < transform().childCount(); ++i) {
        engine::Transform* t = transform().GetChild(i);
        engine::Vector3 out = t->localPosition();
        out.y = 0;
        // A child standing almost exactly on the middle axis has no sideways direction to
        // normalize, so it flies upwards instead.
        pieces.push_back({t, out.SqrMagnitude() > 1e-6f ? out.Normalized() : engine::Vector3::Up(), t->localScale()});
        t->SetLocalPosition({0, 0.2f, 0});
    }
}

void Burst::OnUpdate() {
    age += engine::Time::deltaTime();
    const float t = duration > 0 ? std::min(1.0f, age / duration) : 1.0f;
    // Halfway, with the default values, a piece is 1.2 out and 1.4 up; at the end it is 1.6 out
    // and back at 0.2.
    const float along = spread * (1 - (1 - t) * (1 - t)), up = 0.2f + height * 4 * t * (1 - t);
    for (auto& p : pieces) {
        p.transform->SetLocalPosition(p.out * along + engine::Vector3{0, up, 0});
        p.transform->SetLocalScale(p.scale * (1 - t * t));
    }
    if (t >= 1) engine::Destroy(&gameObject());
}

}  // namespace Halvane::Brumalo
