#pragma once
// Keys for AppsFlyer, which has no client in this build; nothing reads them yet. The key is a
// setting (data/resources/AppsFlyerSettings), never written in code.
#include <string>

#include <nlohmann/json.hpp>

#include "tesk/SingletonResourcesScriptable.h"

class AppsFlyerSettings : public Tesk::SingletonResourcesScriptable<AppsFlyerSettings> {
public:
    std::string devKey;
    std::string appId_iOS;

    const std::string& DevKey() const { return devKey; }
    std::string AppID() const;   // "" on Android
    void Load(const nlohmann::ordered_json& json, const std::string& file);

protected:
    void Initialize() override {}
};
