/*
 * Keeps the focus flag and its listeners together in a slot of the current engine, where the
 * functions reach them through State(). SetFocus calls the listeners.
 */
#include "engine/Application.h"

#include "engine/Engine.h"
#include "engine/ui/UiEvent.h"

namespace engine {

namespace {
struct FocusState {
    bool focus = true;
    ui::UiEvent<bool> changed;
};
FocusState& State() { return Engine::Instance().slots().Get<FocusState>(); }
}  // namespace

bool Application::HasFocus() { return State().focus; }

void Application::SetFocus(bool focus) {
    auto& state = State();
    if (state.focus == focus) return;
    state.focus = focus;
    // The flag is already stored, so a listener that asks HasFocus reads the new value.
    state.changed.Invoke(focus);
}

int Application::AddFocusListener(std::function<void(bool)> listener) { return State().changed.AddListener(std::move(listener)); }

void Application::RemoveFocusListener(int id) {
    if (Engine::Exists()) State().changed.RemoveListener(id);
}

}  // namespace engine
