#pragma once
// The framework's two logging calls: debug lines behind TeskConfig::LogEnable, errors always.
#include <string_view>

#include "tesk/TeskConfig.h"

struct Logs {
    static void Log(std::string_view line);       // debug log, only while TeskConfig::LogEnable
    static void LogError(std::string_view line);  // error log, always
};
