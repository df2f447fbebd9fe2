#include "tesk/TimeFreeze.h"

#include <fmt/format.h>

#include <map>

#include "engine/Engine.h"
#include "engine/Time.h"

namespace Tesk {
namespace {

struct FreezeSlot {
    std::map<std::string, int, std::less<>> holds;
    float scaleBefore = 1;
};

FreezeSlot& Slot() { return engine::Engine::Instance().slots().Get<FreezeSlot>(); }

}  // namespace

void TimeFreeze::Freeze(std::string_view reason) {
    auto& slot = Slot();
    if (slot.holds.empty()) slot.scaleBefore = engine::Time::timeScale();
    auto it = slot.holds.find(reason);
    if (it == slot.holds.end()) slot.holds.emplace(std::string(reason), 1);
    else ++it->second;
    engine::Time::SetTimeScale(0);
}

void TimeFreeze::Release(std::string_view reason) {
    auto& slot = Slot();
    auto it = slot.holds.find(reason);
    if (it == slot.holds.end()) return;
    if (--it->second > 0) return;
    slot.holds.erase(it);
    if (slot.holds.empty()) engine::Time::SetTimeScale(slot.scaleBefore > 0 ? slot.scaleBefore : 1);
}

bool TimeFreeze::Frozen() { return !Slot().holds.empty(); }

int TimeFreeze::Holds(std::string_view reason) {
    auto& holds = Slot().holds;
    auto it = holds.find(reason);
    return it == holds.end() ? 0 : it->second;
}

std::string TimeFreeze::Reasons() {
    std::string text;
    for (const auto& [reason, count] : Slot().holds) text += fmt::format("{}{} x{}", text.empty() ? "" : ", ", reason, count);
    return text;
}

}  // namespace Tesk
