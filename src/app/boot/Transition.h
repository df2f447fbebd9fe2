#pragma once
// The full-screen transition mask between scenes: images faded together (the first one carries
// the completion calls), a logo and a loading bar. One per process, made from the template
// Transition/Transition unless a scene brings one; it survives scene loads and a later one
// removes itself. States: hidden -> fading in -> shown -> fading out -> hidden. Fades run on real
// time, so they go on while the game is frozen.
//
// A fade that cannot run (the mask already in that state) still calls its callbacks at once, so
// callers never wait for ever. Mend: a fade asked while the opposite one runs waits for it and
// then runs, so that the running fade's finish call (a fade-in's starts the next scene's load) is
// never lost; a later ask replaces a waiting one, whose callbacks then run at once.
// Tests: tests/app/boot/TransitionTest.cpp, tests/scenarios/BootTest.cpp.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/boot/LoadingProgressBar.h"
#include "engine/Ref.h"
#include "engine/SceneLoad.h"
#include "engine/ui/Image.h"
#include "tesk/SingletonBehaviourResources.h"

namespace Tesk {

class Transition : public SingletonBehaviourResourcesDontDestroy<Transition> {
public:
    enum class FadeState { None = 0, FadeIn = 1, FadeOut = 2 };
    using Callback = std::function<void()>;
    static constexpr float FadeDuration = 0.3f;

    engine::Ref<engine::SceneObject> mainFrame;
    engine::Ref<engine::ui::Image> logo;
    engine::Ref<LoadingProgressBar> loadingProgressBar;
    std::vector<engine::Ref<engine::ui::Image>> fadeImages;
    FadeState fadeState = FadeState::None;

    static std::string MissingTemplateError(const std::string& path) { return "Prefab not found at: Resources/" + path; }

    void FadeIn(Callback onFinished = {}, Callback onStepUpdate = {}, float from = 0, float to = 1, float duration = FadeDuration);
    void FadeOut(Callback onFinished = {}, Callback onStepUpdate = {}, float from = 1, float to = 0, float duration = FadeDuration);
    void ShowProgress(float progress, bool showText);
    void HideProgress();
    void ShowLogo(bool show);
    void SetLogoImage(const std::string& sprite);   // empty hides the logo
    bool IsShowing() const;

    void LoadCurrentScene(bool fadeOut, bool showProgress, bool showLogo, Callback onComplete);
    void LoadScene(int buildIndex, bool fadeOutOnComplete, bool showProgress, bool showLogo, Callback onComplete);
    void LoadScene(const std::string& sceneName, bool fadeOutOnComplete, bool showProgress, bool showLogo, Callback onComplete);

    void Bind(engine::FieldBinder& binder) override;

protected:
    void OnAwake() override {}

private:
    struct Fade {
        bool in;
        Callback onFinished, onStepUpdate;
        float from, to, duration;
    };
    void Run(Fade fade);
    void RunWaiting();
    static void Skip(Fade& fade);
    engine::ui::Image* Leader() const;   // the first fade image, when it can fade
    void LoadInBackground(std::string sceneName, bool fadeOutOnComplete, bool showProgress, Callback onComplete);
    engine::Routine WatchLoad(std::shared_ptr<engine::SceneLoad> load, bool fadeOutOnComplete, bool showProgress,
                              Callback onComplete);

    std::optional<Fade> waiting;   // asked while the opposite fade ran
};

}  // namespace Tesk
