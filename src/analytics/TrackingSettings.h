#pragma once
// The tracking facade's settings asset (data/resources/TrackingSettings/TrackingSettings.json):
// "eventName" is the resource path of the TrackingEvent catalogue, "customService" the resource
// path of a CustomService, or "" for none. A reference that names a missing or broken file stops
// the load with the file and field; an empty "eventName" leaves `eventName` null, which the
// facade reports ("[TrackingEvent] Setup tracking event first!").
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "analytics/CustomService.h"
#include "analytics/TrackingEvent.h"
#include "tesk/SingletonResourcesScriptable.h"

class TrackingSettings : public Tesk::SingletonResourcesScriptable<TrackingSettings> {
public:
    std::unique_ptr<TrackingEvent> eventName;
    std::unique_ptr<Tesk::Api::Analytics::CustomService> customService;

    void Load(const nlohmann::ordered_json& json, const std::string& file);

protected:
    void Initialize() override {}
};
