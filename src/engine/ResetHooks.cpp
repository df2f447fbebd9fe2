/*
 * Keeps a process-wide list of hooks and runs it newest first; hooks stay registered after a run.
 */
#include "engine/ResetHooks.h"

#include <vector>

namespace engine {
namespace {
std::vector<std::function<void()>>& Hooks() {
    // Built on first use, so registration works even during static initialisation.
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
}  // namespace

void AddResetHook(std::function<void()> hook) { Hooks().push_back(std::move(hook)); }

void RunResetHooks() {
    auto& hooks = Hooks();
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) (*it)();
}

}  // namespace engine
