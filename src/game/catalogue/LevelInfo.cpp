/*
 * Looks up a level's template or picture by look index; both getters share one bounds check and
 * differ only in the list they read and the word they log.
 */
#include "game/catalogue/LevelInfo.h"

#include <fmt/format.h>

#include "tesk/Logs.h"

namespace Halvane::Brumalo {
namespace {
// Testing against the size also covers an empty list: there even look 0 logs and answers an empty
// name.
std::string LookAt(const std::vector<std::string>& looks, size_t option, int32_t level, const char* what) {
    if (option < looks.size()) return looks[option];
    Logs::LogError(fmt::format("[LevelInfo] Level {} has no {} for look {}", level, what, option));
    return {};
}
}  // namespace

std::string LevelInfo::GetVisual3D(size_t option) const { return LookAt(model3Ds, option, level, "template"); }

std::string LevelInfo::GetAvatar2D(size_t option) const { return LookAt(avatar2D, option, level, "picture"); }

}  // namespace Halvane::Brumalo
