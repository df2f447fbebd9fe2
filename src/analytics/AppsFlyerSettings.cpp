/*
 * Fills both keys through the shared text-field loader; the app id is kept for iOS alone.
 */
#include "analytics/AppsFlyerSettings.h"

#include "analytics/TextFields.h"
#include "tesk/TeskConfig.h"

std::string AppsFlyerSettings::AppID() const { return TeskConfig::IsAndroid() ? std::string() : appId_iOS; }

void AppsFlyerSettings::Load(const nlohmann::ordered_json& json, const std::string& file) {
    analytics::LoadTextFields(json, file, "AppsFlyerSettings", {{"devKey", &devKey}, {"appId_iOS", &appId_iOS}});
}
