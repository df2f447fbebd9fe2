/*
 * Runs the button overlay as a frame. ShowMask opens the frame, puts in a new copy and hangs the
 * closing steps on that copy's click. A null target changes nothing.
 */
#include "app/tutorial/TutorialMask.h"

#include "app/tutorial/ButtonCopy.h"
#include "app/tutorial/TutorialArrow.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"

namespace Tesk {

ENGINE_REGISTER_COMPONENT(TutorialMask);

void TutorialMask::ShowMask(engine::ui::Button* target) {
    if (!target) return;
    Show(false, {});
    // A call made before the earlier copy was clicked still finds it here; it goes first, so one
    // copy remains.
    if (copy) engine::Destroy(&copy->gameObject());
    copy = CopyButton(*target, LayoutRect());
    if (arrow) ShowTutorialArrow(*arrow, engine::ui::RectTransform::Of(copy->gameObject()).anchoredPosition, ArrowAbove, ArrowBob);
    engine::Ref<TutorialMask> self(this);
    copy->onClick.AddListener([self] {
        if (!self) return;
        if (self->arrow) HideTutorialArrow(*self->arrow);
        if (self->copy) engine::Destroy(&self->copy->gameObject());
        self->copy.Reset();
        self->Hide(true, {});
    });
}

void TutorialMask::Bind(engine::FieldBinder& b) {
    Frame::Bind(b);
    b.Field("arrow", arrow);
}

}  // namespace Tesk
