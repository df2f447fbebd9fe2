#include "analytics/Tracking.h"

#include "engine/ResetHooks.h"

namespace {
std::vector<Tracking::ButtonClick>& Sent() {
    static std::vector<Tracking::ButtonClick> sent = [] {
        engine::AddResetHook([] { Sent().clear(); });
        return std::vector<Tracking::ButtonClick>{};
    }();
    return sent;
}
}  // namespace

void Tracking::LogButtonClick(std::string_view buttonName, std::string_view screenName) {
    Sent().push_back({std::string(buttonName), std::string(screenName)});
}

const std::vector<Tracking::ButtonClick>& Tracking::ButtonClicks() { return Sent(); }
