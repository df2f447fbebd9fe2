#pragma once
// Points the player at something in the inn: a dark layer with a hole cut around the object as it
// shows on screen (its drawn bounds projected through the camera), an arrow 50 units above the
// hole, bobbing, and a button filling the hole that calls onStepInteract. When the event E
// arrives, onCompleted runs once, the layer goes and the manager stops listening (only its own
// registration). Made from TutorialManager3D/TutorialManager3D.
#include <functional>

#include <fmt/format.h>

#include "engine/Ref.h"
#include "engine/Shape.h"
#include "engine/TypeName.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "tesk/EventDispatcher.h"
#include "tesk/Logs.h"
#include "tesk/SingletonBehaviourResources.h"

namespace Tesk {

class TutorialManager3D : public SingletonBehaviourResourcesDontDestroy<TutorialManager3D> {
public:
    static constexpr float ArrowAbove = 50;
    static constexpr float ArrowBob = 50;

    engine::Ref<engine::SceneObject> maskBg;
    engine::Ref<engine::ui::RectTransform> unmaskRect;   // the hole; the dark parts hang around it
    engine::Ref<engine::ui::Button> unMaskButton;        // fills the hole
    engine::Ref<engine::ui::RectTransform> arrowIcon;
    std::function<void()> onStepCompleted;

    // `target` is the object's drawn shape (what a renderer is on a phone).
    template <class T, class E>
    void RunStep(engine::Shape* target, std::function<void()> onStepInteract, std::function<void()> onCompleted) {
        if (!target) {
            Logs::LogError(fmt::format("[Tutorial] ShowMask trigger but NULL target: type={}, event={}", engine::ShortTypeName<T>(),
                                       engine::ShortTypeName<E>()));
            return;
        }
        Logs::Log(fmt::format("[Tutorial] Show mask target={0}_{1}", target->gameObject().name,
                              static_cast<const void*>(&target->gameObject())));
        ShowHole(*target, std::move(onStepInteract));
        onStepCompleted = std::move(onCompleted);
        EventDispatcher::Instance()->AddListener<E>(this, &TutorialManager3D::StepEventArrived<E>);
    }

    bool Showing() const { return maskBg && maskBg->activeSelf(); }

    void Bind(engine::FieldBinder& binder) override;

protected:
    void OnAwake() override {}

private:
    template <class E> void StepEventArrived() {
        auto done = std::move(onStepCompleted);
        onStepCompleted = nullptr;
        if (done) done();
        HideHole();
        EventDispatcher::Instance()->RemoveListener<E>(this, &TutorialManager3D::StepEventArrived<E>);
    }
    void ShowHole(engine::Shape& target, std::function<void()> onStepInteract);
    void HideHole();
};

}  // namespace Tesk
