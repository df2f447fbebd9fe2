/*
 * Passes lines to the engine log, debug ones only when enabled.
 */
#include "tesk/Logs.h"

#include "engine/Log.h"

void Logs::Log(std::string_view line) {
    if (TeskConfig::LogEnable) engine::Log::Debug(line);
}

void Logs::LogError(std::string_view line) { engine::Log::Error(line); }
