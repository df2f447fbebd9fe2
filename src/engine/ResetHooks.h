#pragma once
// Process-wide state above the engine (framework singletons) registers here to be forgotten
// when the engine is reset, so that nothing leaks from one test or scene session to the next.
#include <functional>

namespace engine {

void AddResetHook(std::function<void()> hook);   // runs at every ResetAll, newest first
void RunResetHooks();

}  // namespace engine
