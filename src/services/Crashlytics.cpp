/*
 * Borrows FirebaseAnalytics::Backend, so crash lines sit beside analytics events and differ from
 * them by kind.
 */
#include "services/Crashlytics.h"

#include "services/AnalyticsStore.h"
#include "services/FirebaseAnalytics.h"

namespace services {

void Crashlytics::Log(std::string_view message) {
    AnalyticsStore::Current().Record(FirebaseAnalytics::Backend, "crash_log", "log", nlohmann::ordered_json{{"message", message}});
}

}  // namespace services
