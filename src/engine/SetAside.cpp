/*
 * Works out a free name beside a file from the reason and the current UTC second; it only returns
 * the path and moves nothing.
 */
#include "engine/SetAside.h"

#include <chrono>
#include <ctime>
#include <string>

#include <fmt/format.h>

namespace engine {
namespace {

std::string UtcStamp() {
    std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool Taken(const std::filesystem::path& path) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as taken too.
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

}  // namespace

std::filesystem::path SetAsidePath(const std::filesystem::path& original, std::string_view why) {
    auto base = fmt::format("{}.{}-{}", original.filename().string(), why, UtcStamp());
    auto target = original.parent_path() / base;
    // Built from base each time, giving "-3" after "-2", not "-2-3".
    for (int n = 2; Taken(target); ++n) target = original.parent_path() / fmt::format("{}-{}", base, n);
    return target;
}

}  // namespace engine
