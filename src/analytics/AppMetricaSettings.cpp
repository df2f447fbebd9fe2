/*
 * Fills apiKey from the settings JSON through the shared text-field loader.
 */
#include "analytics/AppMetricaSettings.h"

#include "analytics/TextFields.h"

void AppMetricaSettings::Load(const nlohmann::ordered_json& json, const std::string& file) {
    analytics::LoadTextFields(json, file, "AppMetricaSettings", {{"apiKey", &apiKey}});
}
