/*
 * Hands outside input first to the current recorder, if there is one, and then to the part of the
 * game that acts on it. Noting comes first so that the facts the recorder reads at that moment are
 * those from before the input took effect. Without a recorder the game is driven just the same.
 */
#include "frontend/replay/GameInput.h"

#include "ads/AdsManager.h"
#include "app/overlays/NoticeText.h"
#include "engine/Application.h"
#include "engine/BackKey.h"
#include "engine/Engine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"
#include "frontend/replay/Recorder.h"
#include "game/ui/PlayButton.h"

namespace frontend {

namespace {
using Kind = RecordedInput::Kind;

void Note(Kind kind, std::string text = {}, bool on = false) {
    if (auto* recorder = Recorder::Current()) {
        RecordedInput in;
        in.kind = kind;
        in.text = std::move(text);
        in.on = on;
        recorder->Note(in);
    }
}

engine::ui::InputField* Field() { return engine::ui::UiSystem::Instance().FocusedInput(); }
}  // namespace

// BeforeStep reads what the player left and AfterStep what the step produced, so the two calls
// must enclose the engine's step and nothing else.
void GameInput::Step(float frameTime) {
    auto* recorder = Recorder::Current();
    if (recorder) recorder->BeforeStep(frameTime);
    engine::Engine::Instance().Step(frameTime);
    if (recorder) recorder->AfterStep();
}

void GameInput::Back() {
    Note(Kind::Back);
    engine::BackKey::Release();
}

void GameInput::Type(const std::string& text) {
    Note(Kind::Type, text);
    if (auto* field = Field()) field->Type(text);
}

void GameInput::Erase() {
    Note(Kind::Erase);
    if (auto* field = Field()) field->Backspace();
}

void GameInput::Enter() {
    Note(Kind::Enter);
    if (auto* field = Field()) field->EndEdit();
}

// One event for the notifications and analytics (engine::Application's listeners) and the ads'
// resume rules, which read the time away off the wall clock (recorded with the step).
void GameInput::Foreground(bool front) {
    // A repeated report of the same state stops here: it is not recorded, and the ads are not told
    // of the same pause twice.
    if (front == engine::Application::HasFocus()) return;
    Note(Kind::Focus, {}, front);
    engine::Application::SetFocus(front);
    if (AdsManager::Initialized()) AdsManager::Instance()->OnApplicationPause(!front);
}

void GameInput::PressPlay() {
    Note(Kind::Play);
    Halvane::Brumalo::UI::PressPlay();
}

void GameInput::TestRewardedAd() {
    // Tested before the note, so a press that can do nothing is not recorded.
    if (!AdsManager::Initialized()) return;
    Note(Kind::TestAd);
    AdsManager::Instance()->ShowRewardVideo(
        "debugger", [] {
            if (auto* notice = NoticeText::Instance()) notice->ShowNotice("Test reward granted", false);
        },
        nullptr, true);
}

}  // namespace frontend
