#pragma once
// Points the player at a screen button: a dark layer over the screens, a copy of the button
// lifted above it at the button's place, and an arrow 100 units above the copy bobbing up by 50
// and back every 0.5 s. A click on the copy is the button's own click; then the overlay goes
// and the step ends (TutorialSystem::RemoveStep<T, E>). Made from TutorialManager2D/TutorialManager2D.
#include <functional>
#include <string>

#include <fmt/format.h>

#include "app/tutorial/TutorialSystem.h"
#include "engine/Ref.h"
#include "engine/TypeName.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tesk/Logs.h"
#include "tesk/SingletonBehaviourResources.h"

namespace Tesk {

class TutorialManager2D : public SingletonBehaviourResourcesDontDestroy<TutorialManager2D> {
public:
    static constexpr float ArrowAbove = 100;
    static constexpr float ArrowBob = 50;
    static constexpr float BobSeconds = 0.5f;

    engine::Ref<engine::ui::Image> maskBg;             // the dark full-screen layer
    engine::Ref<engine::ui::RectTransform> arrowIcon;

    template <class T, class E> void ShowMask(engine::ui::Button* target, std::function<void()> onCompleted) {
        if (!target) {
            Logs::LogError(fmt::format("[Tutorial] ShowMask trigger but NULL target: type={}, event={}", engine::ShortTypeName<T>(),
                                       engine::ShortTypeName<E>()));
            return;
        }
        Show(*target, std::move(onCompleted), [] { TutorialSystem::Instance()->RemoveStep<T, E>(); });
    }

    bool Showing() const;
    engine::ui::Button* Copy() const { return copy.Get(); }   // the lifted copy while showing

    void Bind(engine::FieldBinder& binder) override;

protected:
    void OnAwake() override {}

private:
    void Show(engine::ui::Button& target, std::function<void()> onCompleted, std::function<void()> endStep);
    void Hide();
    engine::Ref<engine::ui::Button> copy;
};

}  // namespace Tesk
