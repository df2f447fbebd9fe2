#pragma once
// Stand-in for Crashlytics' log: each line is delivered to the AnalyticsStore (backend "firebase",
// kind "crash_log", name "log", params {"message": line}), whether or not analytics collects.
#include <string_view>

namespace services {

class Crashlytics {
public:
    static void Log(std::string_view message);
};

}  // namespace services
