/*
 * Forwards events, user properties and the user id to the AnalyticsStore as long as collecting is
 * set. It starts false, so SetAnalyticsCollectionEnabled(true) has to come first; earlier calls
 * are dropped, not queued.
 */
#include "services/FirebaseAnalytics.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "services/AnalyticsStore.h"

namespace services {

FirebaseAnalytics& FirebaseAnalytics::Instance() { return engine::Engine::Instance().slots().Get<FirebaseAnalytics>(); }

void FirebaseAnalytics::LogEvent(std::string_view name, const std::vector<FirebaseParameter>& parameters) {
    if (!collecting) return;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // The visit passes on the type held, so int64_t 5 stays 5 and double 5 becomes 5.0. A repeated
    // name keeps the last value.
    for (const auto& parameter : parameters) std::visit([&](const auto& value) { params[parameter.name] = value; }, parameter.value);
    AnalyticsStore::Current().Record(Backend, "event", name, params);
}

void FirebaseAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    if (!collecting) return;
    AnalyticsStore::Current().Record(Backend, "user_property", name, nlohmann::ordered_json{{"value", value}});
}

void FirebaseAnalytics::SetUserId(std::string_view id) {
    if (!collecting) return;
    AnalyticsStore::Current().Record(Backend, "user_id", "user_id", nlohmann::ordered_json{{"value", id}});
}

}  // namespace services
