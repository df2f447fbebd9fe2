#include "tesk/TimeFreeze.h"

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "engine/Time.h"

namespace Tesk {

namespace {
struct Holds {
    std::vector<std::string> reasons;
    float scaleBefore = 1;
};
Holds& Current() { return engine::Engine::Instance().slots().Get<Holds>(); }
}  // namespace

void TimeFreeze::Hold(std::string_view reason) {
    auto& holds = Current();
    if (HeldBy(reason)) return;
    if (holds.reasons.empty()) holds.scaleBefore = engine::Time::timeScale() > 0 ? engine::Time::timeScale() : 1;
    holds.reasons.emplace_back(reason);
    engine::Time::SetTimeScale(0);
}

void TimeFreeze::Release(std::string_view reason) {
    auto& holds = Current();
    const auto it = std::find(holds.reasons.begin(), holds.reasons.end(), reason);
    if (it == holds.reasons.end()) return;
    holds.reasons.erase(it);
    if (holds.reasons.empty()) engine::Time::SetTimeScale(holds.scaleBefore);
}

bool TimeFreeze::Frozen() { return !Current().reasons.empty(); }

bool TimeFreeze::HeldBy(std::string_view reason) {
    const auto& reasons = Current().reasons;
    return std::find(reasons.begin(), reasons.end(), reason) != reasons.end();
}

}  // namespace Tesk
