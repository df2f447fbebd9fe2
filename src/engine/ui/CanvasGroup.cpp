/*
 * Combines the enabled groups on an object and its ancestors at the moment of asking, nearest
 * object first. Alpha multiplies through the whole chain, while each of the two switches ends the
 * walk at the first group that turns it off. Nothing is cached, so a changed field or parent shows
 * in the next query.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "engine/ui/UiFields.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(CanvasGroup);

namespace {
// Visits every enabled group on the object and its parents until `visit` says stop.
template <class F>
void EachGroup(const SceneObject& object, F&& visit) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (auto* g : t->gameObject().GetComponents<CanvasGroup>())
            if (g->enabled() && !visit(*g)) return;
}
}  // namespace

float CanvasGroup::AlphaAt(const SceneObject& object) {
    float a = 1;
    EachGroup(object, [&](const CanvasGroup& g) {
        // A group at 0.5 below another at 0.5 gives 0.25; with no enabled group the result stays
        // 1.
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableAt(const SceneObject& object) {
    bool on = true;
    // The assignment is also the visitor's answer: false both records the result and stops the
    // walk.
    EachGroup(object, [&](const CanvasGroup& g) { return on = g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycastsAt(const SceneObject& object) {
    bool on = true;
    EachGroup(object, [&](const CanvasGroup& g) { return on = g.blocksRaycasts; });
    return on;
}

void CanvasGroup::Bind(FieldBinder& b) {
    b.Field("alpha", alpha);
    b.Field("interactable", interactable);
    b.Field("blocksRaycasts", blocksRaycasts);
    BindEnabled(b, *this);
}

}  // namespace engine::ui
