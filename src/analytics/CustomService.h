#pragma once
// An optional sink that gets a copy of every event and user property the facade sends. The build
// holds only do-nothing kinds; a studio that wants its own sink derives from it and names it in
// data/resources/TrackingSettings. The level and ad operations are part of the shape and never
// called.
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "tesk/ParameterBuilder.h"

namespace Tesk::Api::Analytics {

class CustomService {
public:
    virtual ~CustomService() = default;

    virtual void LogLevelStart(int) {}
    virtual void LogLevelEnd(int, bool, bool, double) {}
    virtual void LogAds(std::string_view, std::string_view, std::string_view, std::string_view, double, std::string_view,
                        std::string_view, double) {}
    virtual void LogCustomEvent(std::string_view, const ParameterBuilder&) {}
    virtual void LogUserProperty(std::string_view, std::string_view) {}

    // The asset at `path` ({"type": "CorvaneCustomTrackingEvent"}); throws engine::ResourceError
    // naming the file and field when it is missing or names no kind the build holds.
    static std::unique_ptr<CustomService> Load(std::string_view path);
};

}  // namespace Tesk::Api::Analytics
