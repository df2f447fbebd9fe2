#pragma once
// The AppMetrica key, for a service that has no client in this build; nothing reads it yet. The
// key is a setting (data/resources/AppMetricaSettings), never written in code.
#include <string>

#include <nlohmann/json.hpp>

#include "tesk/SingletonResourcesScriptable.h"

class AppMetricaSettings : public Tesk::SingletonResourcesScriptable<AppMetricaSettings> {
public:
    std::string apiKey;

    const std::string& ApiKey() const { return apiKey; }
    void Load(const nlohmann::ordered_json& json, const std::string& file);

protected:
    void Initialize() override {}
};
