/*
 * Button clicks are appended in call order to one list kept in the current engine's slots, and the
 * reader hands out that same list by reference, not a copy.
 */
#include "analytics/Tracking.h"

#include "engine/Engine.h"

namespace {
// What this engine's run has sent.
struct Sent {
    std::vector<Tracking::ButtonClick> clicks;
};
std::vector<Tracking::ButtonClick>& Clicks() { return engine::Engine::Instance().slots().Get<Sent>().clicks; }
}  // namespace

void Tracking::LogButtonClick(std::string_view buttonName, std::string_view screenName) {
    Clicks().push_back({std::string(buttonName), std::string(screenName)});
}

const std::vector<Tracking::ButtonClick>& Tracking::ButtonClicks() { return Clicks(); }
