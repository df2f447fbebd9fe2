#pragma once
// Where a file or folder goes instead of being deleted: beside it, named
// "<name>.<why>-<UTC time, 20260101T120000Z>", with "-2", "-3", ... when that name is taken. One
// clock and one form for everything the game and its commands set aside.
#include <filesystem>
#include <string_view>

namespace engine {

std::filesystem::path SetAsidePath(const std::filesystem::path& original, std::string_view why);

}  // namespace engine
