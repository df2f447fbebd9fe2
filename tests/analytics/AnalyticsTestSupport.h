#pragma once
// What tests of reporting share: the analytics back-ends made and brought to ready (their SDK
// stand-ins answer from worker threads after a few milliseconds of real time, so frames are
// stepped until both deliver), and what reached the analytics database, one line per record:
// "firebase event button_click {"placement":"GemItem_plus",...}".
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "analytics/TeskByteBrewAnalytics.h"
#include "analytics/Tracking.h"
#include "engine/Engine.h"
#include "services/AnalyticsStore.h"
#include "services/ByteBrew.h"
#include "services/FirebaseApp.h"
#include "tesk/Excutor.h"
#include "tesk/firebase/TeskFirebaseAnalytic.h"

inline bool AnalyticsReady() {
    auto* firebase = Tesk::Api::Analytics::TeskFirebaseAnalytic::Instance();
    auto* byteBrew = Tesk::Api::Analytics::TeskByteBrewAnalytics::Instance();
    return firebase && byteBrew && firebase->Available() && byteBrew->SdkInitialized();
}

// The facade and both back-ends, stepped to ready (at most `seconds` of real time).
inline Tracking* ReadyTracking(double seconds = 5) {
    services::FirebaseApp::Instance().SetLatency(0);
    services::ByteBrew::Instance().SetLatency(0);
    Tesk::Excutor::Instance();
    auto* tracking = Tracking::Instance();
    tracking->Preload();
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!AnalyticsReady() && std::chrono::steady_clock::now() < end) {
        engine::Engine::Instance().StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return tracking;
}

inline std::string Line(const services::AnalyticsRecord& record) {
    return fmt::format("{} {} {} {}", record.backend, record.kind, record.name, record.params);
}

// Every delivered record named `name` (all when empty), oldest first.
inline std::vector<std::string> Delivered(const std::string& name = "") {
    std::vector<std::string> lines;
    for (const auto& record : services::AnalyticsStore::Current().Records({name, 0})) lines.push_back(Line(record));
    return lines;
}
