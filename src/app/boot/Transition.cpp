/*
 * Works as a small state machine around one running fade and at most one waiting fade. FadeIn and
 * FadeOut decide whether an ask runs, waits or is skipped; Run starts the tweens, and the first
 * image's completion clears the state, calls the caller back and lets the waiting fade go. Scene
 * loads are built on this: the bar and logo are set, the mask fades in, and only its finish starts
 * the load, which WatchLoad follows frame by frame before it fades out or reports completion.
 */
#include "app/boot/Transition.h"

#include "app/notifications/PushNotifications.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/FieldBinder.h"
#include "engine/Log.h"
#include "engine/SceneFile.h"
#include "engine/SceneList.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "tesk/Excutor.h"

namespace Tesk {

ENGINE_REGISTER_COMPONENT(Transition);

bool Transition::IsShowing() const { return mainFrame && mainFrame->activeSelf(); }

void Transition::FadeIn(Callback onFinished, Callback onStepUpdate, float from, float to, float duration) {
    Fade fade{true, std::move(onFinished), std::move(onStepUpdate), from, to, duration};
    if (fadeState == FadeState::FadeOut) {
        if (waiting) Skip(*waiting);
        waiting = std::move(fade);
    } else if (!IsShowing() && fadeState != FadeState::FadeIn) {
        Run(std::move(fade));
    } else {
        Skip(fade);
    }
}

void Transition::FadeOut(Callback onFinished, Callback onStepUpdate, float from, float to, float duration) {
    Fade fade{false, std::move(onFinished), std::move(onStepUpdate), from, to, duration};
    if (fadeState == FadeState::FadeIn) {
        // Before, this killed the fade-in's tween and with it the fade-in's finish call.
        if (waiting) Skip(*waiting);
        waiting = std::move(fade);
    } else if (IsShowing() && fadeState != FadeState::FadeOut) {
        Run(std::move(fade));
    } else {
        Skip(fade);
    }
}

// Stands in for a fade that will not run: one step update, then the finish, the same order a fade
// without a leader image gives.
void Transition::Skip(Fade& fade) {
    if (fade.onStepUpdate) fade.onStepUpdate();
    if (fade.onFinished) fade.onFinished();
}

// An image inactive in the hierarchy does not count, which makes Run finish the fade at once
// instead of waiting on a tween for something unseen.
engine::ui::Image* Transition::Leader() const {
    if (fadeImages.empty() || !fadeImages[0] || !fadeImages[0]->gameObject().activeInHierarchy()) return nullptr;
    return fadeImages[0].Get();
}

void Transition::Run(Fade fade) {
    engine::Log::Debug(fade.in ? "[Transition] Fadein" : "[Transition] Fadeout");
    fadeState = fade.in ? FadeState::FadeIn : FadeState::FadeOut;
    // Has to come before Leader() is asked: images under a frame that is still hidden would be
    // passed over and the fade-in would end without fading.
    if (fade.in && mainFrame) mainFrame->SetActive(true);
    if (fade.in && logo) {
        // The logo back as it was authored to be shown: whole and opaque.
        engine::Tween::Kill(logo.Get());
        logo->rectTransform().scale = {1, 1};
        logo->color.a = 1;
    }
    for (auto& image : fadeImages) {
        // The leader is left out here because its own tween, further down, also carries the step
        // and finish calls.
        if (!image || !image->gameObject().activeInHierarchy() || image.Get() == Leader()) continue;
        engine::Tween::Kill(image.Get());
        // A fade-out with the default from of 1 starts at the alpha the image has now: one at 0.6
        // goes from 0.6 to 0 without a jump to 1. A fade-in, or a fade-out from another value,
        // starts exactly at from.
        image->SetAlpha(fade.in || fade.from != 1 ? fade.from : image->Alpha());
        engine::Tween::Fade(*image, fade.to, fade.duration).SetRealtime();
    }
    auto finish = [this, in = fade.in, onFinished = fade.onFinished] {
        // Cleared before the caller's onFinished, so that a fade asked from inside it is judged
        // against a finished fade and not put in the queue behind it.
        fadeState = FadeState::None;
        if (!in) {
            if (mainFrame) mainFrame->SetActive(false);
            if (loadingProgressBar) loadingProgressBar->Hide();
        }
        if (onFinished) onFinished();
        // Comes after onFinished, so a fade started there goes first; the waiting one is then
        // judged anew against the state it finds.
        RunWaiting();
    };
    if (auto* leader = Leader()) {
        engine::Tween::Kill(leader);
        leader->SetAlpha(fade.in || fade.from != 1 ? fade.from : leader->Alpha());
        auto tween = engine::Tween::Fade(*leader, fade.to, fade.duration).SetRealtime().OnComplete(finish);
        if (fade.onStepUpdate) tween.OnUpdate(fade.onStepUpdate);
    } else {
        // Nothing to fade: the mask is at once where the fade would leave it.
        if (fade.onStepUpdate) fade.onStepUpdate();
        finish();
    }
    if (loadingProgressBar) {
        if (fade.in) loadingProgressBar->FadeIn(fade.duration);
        else loadingProgressBar->FadeOut(fade.duration);
    }
}

void Transition::RunWaiting() {
    if (!waiting) return;
    Fade next = std::move(*waiting);
    // Emptied before the ask is repeated, since FadeIn or FadeOut may put a fade back into
    // waiting, and a later reset would lose it and its callbacks.
    waiting.reset();
    if (next.in) FadeIn(std::move(next.onFinished), std::move(next.onStepUpdate), next.from, next.to, next.duration);
    else FadeOut(std::move(next.onFinished), std::move(next.onStepUpdate), next.from, next.to, next.duration);
}

void Transition::ShowProgress(float progress, bool showText) {
    if (loadingProgressBar) loadingProgressBar->SetProgress(progress, showText);
}

void Transition::HideProgress() {
    if (loadingProgressBar) loadingProgressBar->Hide();
}

void Transition::ShowLogo(bool show) {
    if (!logo) return;
    // Asking for the logo is not enough: without a sprite it stays hidden.
    logo->gameObject().SetActive(show && !logo->sprite.empty());
}

void Transition::SetLogoImage(const std::string& sprite) {
    if (!logo) return;
    logo->sprite = sprite;
    logo->gameObject().SetActive(!sprite.empty());
}

void Transition::LoadCurrentScene(bool fadeOut, bool showProgress, bool showLogo, Callback onComplete) {
    LoadScene(engine::Engine::Instance().ActiveScene().name, fadeOut, showProgress, showLogo, std::move(onComplete));
}

void Transition::LoadScene(int buildIndex, bool fadeOutOnComplete, bool showProgress, bool showLogo, Callback onComplete) {
    // Loading index 1 before push notifications are ready hangs their preload onto the completion,
    // after the caller's own callback. With a fade-out asked, that is once the fade has finished.
    // Loads by name, LoadCurrentScene among them, go past this step.
    if (buildIndex == 1 && !PushNotifications::Ready()) {
        onComplete = [then = std::move(onComplete)] {
            if (then) then();
            Excutor::Schedule(std::function<void()>([] { PushNotifications::Instance()->Preload(); }), 1);
        };
    }
    LoadScene(engine::SceneList::NameAt(buildIndex), fadeOutOnComplete, showProgress, showLogo, std::move(onComplete));
}

void Transition::LoadScene(const std::string& sceneName, bool fadeOutOnComplete, bool showProgress, bool showLogo,
                           Callback onComplete) {
    // Empties the bar and activates it before the fade, so that it comes up with the mask and not
    // with the progress of an earlier load.
    if (showProgress) ShowProgress(0, true);
    ShowLogo(showLogo);
    // If the mask is already up, FadeIn calls this back at once and the load starts without a
    // fade; if a fade-out is running, the load waits until it has ended.
    FadeIn([this, sceneName, fadeOutOnComplete, showProgress, onComplete] {
        LoadInBackground(sceneName, fadeOutOnComplete, showProgress, onComplete);
    });
}

void Transition::LoadInBackground(std::string sceneName, bool fadeOutOnComplete, bool showProgress, Callback onComplete) {
    auto load = engine::SceneFile::LoadSceneAsync(sceneName);
    load->allowSceneActivation = true;
    // The routine belongs to the mask, which survives the scene change, so it is still there to
    // finish the job when the old scene has gone.
    StartRoutine(WatchLoad(std::move(load), fadeOutOnComplete, showProgress, std::move(onComplete)));
}

engine::Routine Transition::WatchLoad(std::shared_ptr<engine::SceneLoad> load, bool fadeOutOnComplete, bool showProgress,
                                      Callback onComplete) {
    while (!load->isDone()) {
        if (showProgress) ShowProgress(load->progress(), true);
        co_await engine::NextFrame();
    }
    // With a fade-out, onComplete is its finish call and runs when the mask is hidden; without one
    // it runs at once with the mask still up, and taking it down is left to the caller.
    if (fadeOutOnComplete) FadeOut(onComplete, {}, 1, 0, FadeDuration);
    else if (onComplete) onComplete();
}

void Transition::Bind(engine::FieldBinder& b) {
    b.Field("mainFrame", mainFrame);
    b.Field("logo", logo);
    b.Field("loadingProgressBar", loadingProgressBar);
    b.Field("fadeImages", fadeImages);
}

}  // namespace Tesk
