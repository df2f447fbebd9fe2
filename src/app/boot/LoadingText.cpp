/*
 * Walks through the messages with an index: each enable sets it to the start and begins the
 * routine, whose every turn calls ShowNext to show one message and step on.
 */
#include "app/boot/LoadingText.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"

namespace Tesk {

ENGINE_REGISTER_COMPONENT(LoadingText);

void LoadingText::OnEnable() {
    if (message.empty()) message = {"Loading", "Loading.", "Loading..", "Loading..."};
    idx = 0;
    StartRoutine(Animate());
}

engine::Routine LoadingText::Animate() {
    while (true) {
        ShowNext();
        co_await engine::WaitRealtime(Interval);
    }
}

void LoadingText::ShowNext() {
    if (message.empty()) return;
    // The index is left one past the last message after a full turn, so with four messages 4 goes
    // back to 0 here, before the list is read.
    if (idx < 0 || static_cast<size_t>(idx) >= message.size()) idx = 0;
    if (text) text->SetText(message[static_cast<size_t>(idx)]);
    ++idx;
}

void LoadingText::Show() { gameObject().SetActive(true); }
void LoadingText::Hide() { gameObject().SetActive(false); }

void LoadingText::FadeIn(float duration, float toAlpha) {
    if (!text) return;
    // A fade still under way is ended first, so that the newer target alpha wins.
    engine::Tween::Kill(text.Get());
    engine::Tween::Fade(*text, toAlpha, duration).SetRealtime();
}

void LoadingText::FadeOut(float duration) { FadeIn(duration, 0); }

void LoadingText::Bind(engine::FieldBinder& b) {
    b.Field("text", text);
    b.Field("idx", idx);
    b.Field("message", message);
}

}  // namespace Tesk
