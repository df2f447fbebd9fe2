#pragma once
// The one entry point through which the game reports analytics. A caller names an event, gives its
// parameters and says which back-ends get it (Service); the facade sends it to Firebase, then
// ByteBrew, then the custom service (which gets every event). Facebook and AppsFlyer have no
// client, so what is routed only to them reaches the custom service alone:
//
//   Service          Firebase  ByteBrew  custom
//   All, AE (5)        yes       yes      yes
//   Firebase           yes       no       yes
//   ByteBrew           no        yes      yes
//   Facebook, AppsFlyer no       no       yes
//
// It also keeps the day and level counters (secure store) and the ad show counters (plain
// preferences), and turns the ads policy's life-cycle calls into a fixed family of events whose
// names come from the TrackingEvent asset. A process-wide singleton that survives scene loads; on
// creation it reads TrackingSettings and schedules LogRetention 2 s later. Main thread only.
//
// Mends: "days_played" counts distinct calendar days (a start counts only when its date is after
// the previous start's), not starts; a checkpoint's "timeplayed" is the time played in the level
// so far, not the duration from before the last focus loss. Level times use the engine's real-time
// clock, so a headless run reports the time it played.
// Tests: tests/analytics/TrackingTest.cpp, tests/scenarios/AnalyticsScenarioTest.cpp.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ads/AdSlotFormat.h"
#include "analytics/TrackingEvent.h"
#include "tesk/DateTime.h"
#include "tesk/ParameterBuilder.h"
#include "tesk/SingletonBehaviourDontDestroy.h"

namespace Tesk::Api::Analytics {
class CustomService;
}

class Tracking : public Tesk::SingletonBehaviourDontDestroy<Tracking> {
public:
    enum class Service { All = 0, Firebase = 1, Facebook = 2, AppsFlyer = 3, ByteBrew = 4, AllExceptAppsFlyerAndFacebook = 5 };
    using ParameterBuilder = Tesk::Api::Analytics::ParameterBuilder;
    using AdSlotFormat = Tesk::Api::Ads::AdSlotFormat;
    using Mediation = Tesk::Api::Ads::Mediation;

    static constexpr std::string_view FirstLoginDateKey = "FIRST_LOGIN_DATE";
    static constexpr std::string_view LastLoginDateKey = "LAST_LOGIN_DATE";
    static constexpr std::string_view TotalDaysPlayedKey = "TOTAL_DAYS_PLAYED";
    static constexpr std::string_view LastCompletedLevelKey = "last_completed_level";
    static constexpr std::string_view AdInterShowCountKey = "AdInterShowCount";
    static constexpr std::string_view AdRewardedVideoShowCountKey = "AdRewardedVideoShowCount";
    static constexpr std::string_view AdRewardedInterShowCountKey = "AdRewardedInterShowCount";
    static constexpr int NumberedShows = 20;          // shows that also get an event of their own number
    static constexpr float RetentionDelay = 2;       // seconds after creation

    // Generic sending.
    void LogEvent(std::string_view eventName, Service service = Service::All);
    void LogEvent(std::string_view eventName, const ParameterBuilder& builder, Service service = Service::All);
    // At most one text parameter, dropped when its name or value is empty.
    void LogEvent(std::string_view eventName, std::string_view eventParam, std::string_view paramValue, Service service = Service::All);
    void SetUserProperty(std::string_view propertyName, std::string_view propertyValue);
    void LogException(std::string_view className, std::string_view methodName, std::string_view msg);
    void LogByteBrew(std::string_view eventName, std::string_view text);
    void LogByteBrew(std::string_view eventName, float value);
    void LogCustomService(std::string_view eventName, const ParameterBuilder& builder);
    void LogProgressStart(std::string_view enviroment, std::string_view stage, std::string_view value = {});
    void LogProgressComplete(std::string_view enviroment, std::string_view stage, std::string_view value = {});
    void LogProgressFail(std::string_view enviroment, std::string_view stage, std::string_view value = {});
    void StartTimer();
    void StopTimer();
    float TimerSeconds() const;
    void Preload() override;   // makes the Firebase and ByteBrew back-ends

    // Ad life-cycle, called by the ads policy.
    void LogAdAOAAvailable();
    void LogAdAOADisplayed(std::string_view placement, Mediation mediation);
    void LogAdNativeAvailable();
    void LogAdNativeDisplayed(std::string_view placement);
    void LogAdMRecDisplayed(std::string_view placement, Mediation mediation);
    void LogAdBannerDisplayed(std::string_view placement, Mediation mediation);
    void LogAdInterEligible(std::string_view placement);
    void LogAdInterPassedCappingTime(std::string_view placement);
    void LogAdInterAvailable();
    void LogAdInterDisplayed(std::string_view placement, Mediation mediation);
    void LogAdInterClicked(std::string_view placement);
    void LogAdRewardVideoEligible(std::string_view placement);
    void LogAdRewardVideoAvailable();
    void LogAdRewardVideoDisplayed(std::string_view placement, Mediation mediation);
    void LogAdRewardVideoCompleted(std::string_view placement);
    void LogAdRewardInterEligible(std::string_view placement);
    void LogAdRewardInterAvailable();
    void LogAdRewardInterDisplayed(std::string_view placement, Mediation mediation);
    void LogAdRewardInterCompleted(std::string_view placement);
    void LogAdFailedToLoad(AdSlotFormat adType, std::string_view err);
    void LogAdFailedToShow(AdSlotFormat adType, std::string_view placement, std::string_view err);
    void LogAdImpression(Mediation mediation, std::string_view adNetwork, std::string_view adUnitName, AdSlotFormat adType,
                         std::string_view currency, double revenue, std::string_view adCountry, std::string_view adPrecision,
                         std::string_view placement, double adLtv);

    // Application and screens.
    void LogLoadingStart();
    void LogLoadingAsyncEnd(float durationSeconds, int percentage);
    void LogLoadingEnd(float durationSeconds);
    void LogEnterHomeScene(float durationSeconds);
    void LogScreen(std::string_view screenName);
    void LogUIFrame(std::string_view screenName, std::string_view frameName);
    void LogButtonClick(std::string_view buttonName, std::string_view screenName);
    void LogRetention();

    // Levels.
    void LogTutStart(std::string_view tutStep);
    void LogTutEnd(std::string_view tutStep);
    void LogLevelStart(int lv);
    void LogLevelStart(std::string_view lv, bool logEventStart);
    void LogTeskStartLevel(std::string_view levelId, const ParameterBuilder* extraParams, Service service);
    void LogTeskEndLevel(const ParameterBuilder* extraParams, Service service);
    void LogLevelCompleted(bool win);
    void OnApplicationFocus(bool focus);   // a level's time stops while the game is not in front
    int LevelDuration() const;             // whole seconds
    bool IsPlayingInLevel() const { return isPlayingInLevel; }
    static int LastLevelCompleted();
    static int LevelFailedCount(std::string_view levelId);
    static void InCreaseLevelFailedCount(std::string_view levelId);
    static int Retention();
    static int DaysPlayed();
    static Tesk::DateTime FirstLoginDate();
    static Tesk::DateTime LastLoginDate();

    const TrackingEvent& Names() const { return names; }

protected:
    void OnAwake() override;

private:
    static double Now();   // the engine's real-time clock, seconds
    // The ad family's shape: an AppsFlyer event, then the ad_ and tesk_ad_ events (AE) with the
    // same parameters.
    void LogFamily(const std::string& afEvent, const ParameterBuilder& afParams, const std::string& adEvent,
                   const std::string& teskEvent, const ParameterBuilder& params);
    int RaiseShowCount(std::string_view key);
    // A full-screen ad shown: its counter raised, the numbered and plain AppsFlyer events, the two
    // AE events, and the placement and count user properties.
    void LogCountedDisplay(std::string_view counterKey, const std::string& afDisplayed, const std::string& adShow,
                           const std::string& teskShow, const std::string& lastPlacementOfKind, const std::string& totalOfKind,
                           std::string_view placement, Mediation mediation);

    TrackingEvent names;
    Tesk::Api::Analytics::CustomService* customService = nullptr;   // owned by TrackingSettings
    std::optional<std::chrono::steady_clock::time_point> timerStarted;
    std::chrono::steady_clock::duration timerElapsed{};
    bool isPlayingInLevel = false;
    int currentLevelIndex = -1;
    std::string currentLevelId;
    double levelStartTime = 0;
    double levelDuration = 0;
};
