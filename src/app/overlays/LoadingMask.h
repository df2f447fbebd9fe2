#pragma once
// The modal cover that says something is going on: a full-screen cover (mainUI) that takes every
// touch, a spinner turning 8 degrees clockwise each frame while it is up (also with the game
// frozen), and an optional line of text ("ADS", "NO INTERNET.."). One per process, made on first
// use from the template LoadingMask/LoadingMask unless a scene brings one; a later one removes
// itself. It stays up until Hide.
#include <string>

#include "engine/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "tesk/SingletonBehaviourResources.h"

namespace Tesk {

class LoadingMask : public SingletonBehaviourResourcesDontDestroy<LoadingMask> {
public:
    static constexpr float SpinPerFrame = -8;   // degrees about z (counter-clockwise positive)

    engine::Ref<engine::SceneObject> mainUI;              // the cover
    engine::Ref<engine::ui::RectTransform> loadingIcon;   // the spinner
    engine::Ref<engine::ui::Label> contentText;           // optional

    static std::string MissingTemplateError(const std::string& path) { return "Find not found at Resources/" + path; }

    void Show();
    void Show(const std::string& content);
    void SetContent(const std::string& text);
    void Hide();
    bool IsShowing() const;

    void OnUpdate() override;
    void Bind(engine::FieldBinder& binder) override;

protected:
    void OnAwake() override {}
};

}  // namespace Tesk
