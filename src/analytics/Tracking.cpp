/*
 * Turns calls about ads, screens, tutorials and levels into named events and user properties for
 * Firebase, ByteBrew and an optional custom service. Event methods build a parameter list and
 * usually end in LogEvent, which picks the back-ends by Service; user properties, ByteBrew
 * progression and ad impressions go to the back-ends directly. OnAwake has to run first, since it
 * supplies the event names and the custom service. A level start sets isPlayingInLevel and the
 * clock, focus changes bank the time played, and the end clears the flag; a start in between is
 * refused.
 */
#include "analytics/Tracking.h"

#include "engine/Application.h"

#include <fmt/format.h>

#include "analytics/CustomService.h"
#include "analytics/TeskByteBrewAnalytics.h"
#include "analytics/TrackingSettings.h"
#include "app/UserData.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "tesk/Excutor.h"
#include "tesk/Logs.h"
#include "tesk/SecureData.h"
#include "tesk/firebase/TeskFirebaseAnalytic.h"

using Tesk::Api::Ads::LowerNameOf;
using Tesk::Api::Ads::NameOf;
using Tesk::Api::Ads::UpperNameOf;
using Tesk::Api::Analytics::TeskByteBrewAnalytics;
using Tesk::Api::Analytics::TeskFirebaseAnalytic;
using Tesk::Core::Data::SecureData;

namespace {

constexpr auto AF = Tracking::Service::AppsFlyer;
constexpr auto AE = Tracking::Service::AllExceptAppsFlyerAndFacebook;
constexpr auto FB = Tracking::Service::Firebase;

// AF matches neither this test nor ToByteBrew, so an event sent with it passes both back-ends by
// and reaches LogCustomEvent only.
bool ToFirebase(Tracking::Service service) {
    return service == Tracking::Service::All || service == FB || service == AE;
}
bool ToByteBrew(Tracking::Service service) {
    return service == Tracking::Service::All || service == Tracking::Service::ByteBrew || service == AE;
}

// "Open" for app-open ads, else the format as declared: ads_Open_fail, ads_Inter_fail.
std::string AdsName(Tracking::AdSlotFormat format) {
    return format == Tracking::AdSlotFormat::AOA ? "Open" : std::string(NameOf(format));
}

Tracking::ParameterBuilder Placement(std::string_view placement) { return Tracking::ParameterBuilder::Create("placement", placement); }
Tracking::ParameterBuilder PlacementOn(std::string_view placement, std::string_view platform) {
    return Placement(placement).Add("ad_platform", platform);
}

const char* Text(bool value) { return value ? "true" : "false"; }

// Cuts a time down to midnight of its local day. UTC times are converted first, because the
// calendar day can differ between UTC and local time and the day counters compare local days.
Tesk::DateTime DateOf(const Tesk::DateTime& time) {
    const auto local = time.Kind() == Tesk::DateTimeKind::Utc ? time.ToLocalTime() : time;
    return Tesk::DateTime(local.Year(), local.Month(), local.Day());
}

}  // namespace

void Tracking::OnAwake() {
    auto* settings = TrackingSettings::Instance();
    if (settings && settings->eventName) {
        // The names are copied, so the facade keeps its own set and doesn't read the asset again
        // when it sends.
        names = *settings->eventName;
    } else {
        names.Clear();
        Logs::LogError("[TrackingEvent] Setup tracking event first!");
    }
    // A borrowed pointer that stays null without settings or without a service, which is why each
    // use tests it first.
    customService = settings ? settings->customService.get() : nullptr;
    // The listener captures nothing and looks the facade up at each call. Initialized() is asked
    // before Instance(), so a focus change that comes while no facade is set up is dropped.
    engine::Application::AddFocusListener([](bool focus) {
        if (Initialized()) Instance()->OnApplicationFocus(focus);
    });
    // The delayed call also fetches the facade anew instead of capturing this, so it does not
    // depend on this object still being there when the delay is over.
    Tesk::Excutor::Schedule(std::function<void()>([] {
                                if (auto* tracking = Instance()) tracking->LogRetention();
                            }),
                            RetentionDelay);
}

// The results are dropped because asking for the instance is the whole purpose: the back-ends' own
// start-up begins here and not at the first event.
void Tracking::Preload() {
    TeskFirebaseAnalytic::Instance();
    TeskByteBrewAnalytics::Instance();
}

double Tracking::Now() { return engine::Time::realtimeSinceStartup(); }

// ---- Generic sending ----

void Tracking::LogEvent(std::string_view eventName, Service service) { LogEvent(eventName, ParameterBuilder::Create(), service); }

// An event without parameters takes the back-ends' name-only form, while the custom service gets
// the builder even when it is empty. A back-end whose Instance() is null is skipped and the others
// still get the event.
void Tracking::LogEvent(std::string_view eventName, const ParameterBuilder& builder, Service service) {
    if (ToFirebase(service))
        if (auto* firebase = TeskFirebaseAnalytic::Instance()) {
            if (builder.Empty()) firebase->LogEvent(eventName);
            else firebase->LogEvent(eventName, builder);
        }
    if (ToByteBrew(service))
        if (auto* byteBrew = TeskByteBrewAnalytics::Instance()) {
            if (builder.Empty()) byteBrew->LogEvent(eventName);
            else byteBrew->LogEvent(eventName, builder);
        }
    if (customService) customService->LogCustomEvent(eventName, builder);
}

void Tracking::LogEvent(std::string_view eventName, std::string_view eventParam, std::string_view paramValue, Service service) {
    // A missing name or value drops the parameter but not the event: ("shop", "item", "") goes out
    // as plain "shop" to the same services.
    const bool withParameter = !eventParam.empty() && !paramValue.empty();
    if (!withParameter) {
        LogEvent(eventName, service);
        return;
    }
    if (ToFirebase(service))
        if (auto* firebase = TeskFirebaseAnalytic::Instance()) firebase->LogEvent(eventName, eventParam, paramValue);
    if (ToByteBrew(service))
        if (auto* byteBrew = TeskByteBrewAnalytics::Instance()) byteBrew->LogEvent(eventName, eventParam, paramValue);
    if (customService) customService->LogCustomEvent(eventName, ParameterBuilder::Create(eventParam, paramValue));
}

// Properties have no Service argument, so each one is offered to all three receivers.
void Tracking::SetUserProperty(std::string_view propertyName, std::string_view propertyValue) {
    if (auto* firebase = TeskFirebaseAnalytic::Instance()) firebase->SetUserProperty(propertyName, propertyValue);
    if (auto* byteBrew = TeskByteBrewAnalytics::Instance()) byteBrew->SetUserProperty(propertyName, propertyValue);
    if (customService) customService->LogUserProperty(propertyName, propertyValue);
}

// Firebase gets the class, the method and the message. ByteBrew gets the message alone, as an
// "exception" event, and the custom service isn't told.
void Tracking::LogException(std::string_view className, std::string_view methodName, std::string_view msg) {
    if (auto* firebase = TeskFirebaseAnalytic::Instance()) firebase->LogException(className, methodName, msg);
    if (auto* byteBrew = TeskByteBrewAnalytics::Instance()) byteBrew->LogEvent("exception", "errormsg", msg);
}

void Tracking::LogByteBrew(std::string_view eventName, std::string_view text) {
    if (auto* byteBrew = TeskByteBrewAnalytics::Instance()) byteBrew->LogEvent(eventName, text);
}

void Tracking::LogByteBrew(std::string_view eventName, float value) {
    if (auto* byteBrew = TeskByteBrewAnalytics::Instance()) byteBrew->LogEvent(eventName, value);
}

void Tracking::LogCustomService(std::string_view eventName, const ParameterBuilder& builder) {
    if (customService) customService->LogCustomEvent(eventName, builder);
}

void Tracking::LogProgressStart(std::string_view enviroment, std::string_view stage, std::string_view value) {
    if (auto* byteBrew = TeskByteBrewAnalytics::Instance()) byteBrew->LogProgressStart(enviroment, stage, value);
}

void Tracking::LogProgressComplete(std::string_view enviroment, std::string_view stage, std::string_view value) {
    if (auto* byteBrew = TeskByteBrewAnalytics::Instance()) byteBrew->LogProgressComplete(enviroment, stage, value);
}

void Tracking::LogProgressFail(std::string_view enviroment, std::string_view stage, std::string_view value) {
    if (auto* byteBrew = TeskByteBrewAnalytics::Instance()) byteBrew->LogProgressFail(enviroment, stage, value);
}

// A second start while the timer runs is ignored, so it can't throw away the time already running.
void Tracking::StartTimer() {
    if (!timerStarted) timerStarted = std::chrono::steady_clock::now();
}

// Adds the running stretch to timerElapsed and clears the start. Nothing here sets timerElapsed
// back, so stretches add up: 2 s, a stop, then 3 s more gives 5 s.
void Tracking::StopTimer() {
    if (!timerStarted) return;
    timerElapsed += std::chrono::steady_clock::now() - *timerStarted;
    timerStarted.reset();
}

// Works while the timer runs too, by adding the open stretch to a local copy and leaving the
// members alone. The result is cut to whole milliseconds, so 1234.9 ms gives 1.234.
float Tracking::TimerSeconds() const {
    auto elapsed = timerElapsed;
    if (timerStarted) elapsed += std::chrono::steady_clock::now() - *timerStarted;
    return static_cast<float>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()) / 1000.0f;
}

// ---- Ad life-cycle ----

void Tracking::LogFamily(const std::string& afEvent, const ParameterBuilder& afParams, const std::string& adEvent,
                         const std::string& teskEvent, const ParameterBuilder& params) {
    LogEvent(afEvent, afParams, AF);
    LogEvent(adEvent, params, AE);
    LogEvent(teskEvent, params, AE);
}

// A key not stored yet reads as 0, so the first show returns 1. The new count is stored before it
// is returned, and the next show goes on from there.
int Tracking::RaiseShowCount(std::string_view key) {
    auto& prefs = engine::Prefs::Current();
    const int shown = prefs.GetInt(key, 0) + 1;
    prefs.SetInt(key, shown);
    return shown;
}

void Tracking::LogCountedDisplay(std::string_view counterKey, const std::string& afDisplayed, const std::string& adShow,
                                 const std::string& teskShow, const std::string& lastPlacementOfKind, const std::string& totalOfKind,
                                 std::string_view placement, Mediation mediation) {
    // Raised before anything is sent, because the numbered event and the total property below both
    // carry the count with this show in it.
    const int shown = RaiseShowCount(counterKey);
    // Show 20 still gets its own "_20_times" event; from show 21 on only the plain family is sent.
    if (shown <= NumberedShows) LogEvent(fmt::format("{}_{}_times", afDisplayed, shown), Placement(placement), AF);
    // The AF event carries the placement alone, while the two AE events also name the ad platform.
    LogFamily(afDisplayed, Placement(placement), adShow, teskShow, PlacementOn(placement, NameOf(mediation)));
    SetUserProperty(lastPlacementOfKind, placement);
    SetUserProperty(names.last_placement, placement);
    SetUserProperty(totalOfKind, std::to_string(shown));
}

// The empty braces become empty builders, so LogEvent sends these events by name only.
void Tracking::LogAdAOAAvailable() { LogFamily(names.af_aoa_api_called, {}, names.ad_aoa_loaded, names.tesk_ad_aoa_loaded, {}); }

// App-open shows go straight through LogFamily: unlike the formats that use LogCountedDisplay,
// they raise no counter and set no user properties.
void Tracking::LogAdAOADisplayed(std::string_view placement, Mediation mediation) {
    LogFamily(names.af_aoa_displayed, {}, names.ad_aoa_show, names.tesk_ad_aoa_show, PlacementOn(placement, NameOf(mediation)));
}

void Tracking::LogAdNativeAvailable() {
    LogFamily(names.af_native_api_called, {}, names.ad_native_loaded, names.tesk_ad_native_loaded, {});
}

// There is no mediation argument here, so the platform is always reported as admob.
void Tracking::LogAdNativeDisplayed(std::string_view placement) {
    LogFamily(names.af_native_displayed, {}, names.ad_native_show, names.tesk_ad_native_show, PlacementOn(placement, NameOf(Mediation::admob)));
}

void Tracking::LogAdMRecDisplayed(std::string_view placement, Mediation mediation) {
    LogFamily(names.af_mrec_displayed, {}, names.ad_mrec_show, names.tesk_ad_mrec_show, PlacementOn(placement, NameOf(mediation)));
}

void Tracking::LogAdBannerDisplayed(std::string_view placement, Mediation mediation) {
    LogFamily(names.af_banner_displayed, {}, names.ad_banner_show, names.tesk_ad_banner_show, PlacementOn(placement, NameOf(mediation)));
}

void Tracking::LogAdInterEligible(std::string_view placement) {
    LogFamily(names.af_inters_ad_eligible, {}, names.ad_inter_eligible, names.tesk_ad_inter_eligible, Placement(placement));
}

void Tracking::LogAdInterPassedCappingTime(std::string_view placement) {
    LogFamily(names.af_inters_passed_capping_time, {}, names.ad_inter_passed_capping_time, names.tesk_ad_inter_passed_capping_time,
              Placement(placement));
}

void Tracking::LogAdInterAvailable() { LogFamily(names.af_inters_api_called, {}, names.ad_inter_loaded, names.tesk_ad_inter_loaded, {}); }

void Tracking::LogAdInterDisplayed(std::string_view placement, Mediation mediation) {
    LogCountedDisplay(AdInterShowCountKey, names.af_inters_displayed, names.ad_inter_show, names.tesk_ad_inter_show,
                      names.last_placement_inter, names.total_interstitial_ads, placement, mediation);
}

// Clicks have no AF event, so the two AE events are sent directly instead of through LogFamily.
void Tracking::LogAdInterClicked(std::string_view placement) {
    LogEvent(names.ad_inter_click, Placement(placement), AE);
    LogEvent(names.tesk_ad_inter_click, Placement(placement), AE);
}

void Tracking::LogAdRewardVideoEligible(std::string_view placement) {
    LogFamily(names.af_rewarded_ad_eligible, {}, names.ad_reward_eligible, names.tesk_ad_reward_eligible, Placement(placement));
}

void Tracking::LogAdRewardVideoAvailable() {
    LogFamily(names.af_rewarded_api_called, {}, names.ad_reward_loaded, names.tesk_ad_reward_loaded, {});
}

void Tracking::LogAdRewardVideoDisplayed(std::string_view placement, Mediation mediation) {
    LogCountedDisplay(AdRewardedVideoShowCountKey, names.af_rewarded_displayed, names.ad_reward_show, names.tesk_ad_reward_show,
                      names.last_placement_rewarded_video, names.total_rewarded_video_ads, placement, mediation);
}

// Completion passes the placement to the AF event as well, where the eligible call leaves that
// event without parameters.
void Tracking::LogAdRewardVideoCompleted(std::string_view placement) {
    LogFamily(names.af_rewarded_completed, Placement(placement), names.ad_reward_completed, names.tesk_ad_reward_completed,
              Placement(placement));
}

void Tracking::LogAdRewardInterEligible(std::string_view placement) {
    LogFamily(names.af_rewarded_inter_ad_eligible, {}, names.ad_reward_inter_eligible, names.tesk_ad_reward_inter_eligible,
              Placement(placement));
}

void Tracking::LogAdRewardInterAvailable() {
    LogFamily(names.af_rewarded_inter_api_called, {}, names.ad_reward_inter_loaded, names.tesk_ad_reward_inter_loaded, {});
}

void Tracking::LogAdRewardInterDisplayed(std::string_view placement, Mediation mediation) {
    LogCountedDisplay(AdRewardedInterShowCountKey, names.af_rewarded_inter_displayed, names.ad_reward_inter_show,
                      names.tesk_ad_reward_inter_show, names.last_placement_rewarded_inter, names.total_rewarded_inter_ads, placement,
                      mediation);
}

void Tracking::LogAdRewardInterCompleted(std::string_view placement) {
    LogFamily(names.af_rewarded_inter_completed, Placement(placement), names.ad_reward_inter_completed,
              names.tesk_ad_reward_inter_completed, Placement(placement));
}

// One error builder serves the three events, so they carry the same "errormsg". The AF event goes
// out first and the two AE events follow.
void Tracking::LogAdFailedToLoad(AdSlotFormat adType, std::string_view err) {
    const auto error = ParameterBuilder::Create("errormsg", err);
    const bool ownName = (adType == AdSlotFormat::Inter || adType == AdSlotFormat::Reward) && !names.af_inters_load_fail.empty();
    if (ownName) LogEvent(adType == AdSlotFormat::Inter ? names.af_inters_load_fail : names.af_rewarded_load_fail, error, AF);
    else LogEvent(fmt::format("af_{}_api_failed", LowerNameOf(adType)), error, AF);
    LogEvent(fmt::format("ads_{}_fail", AdsName(adType)), error, AE);
    LogEvent(fmt::format("tesk_ad_{}_load_fail", LowerNameOf(adType)), error, AE);
}

// Same order as a load failure, AF before AE, but the parameters also hold the placement, because
// a failed show belongs to a place in the game.
void Tracking::LogAdFailedToShow(AdSlotFormat adType, std::string_view placement, std::string_view err) {
    const auto params = Placement(placement).Add("errormsg", err);
    LogEvent(fmt::format("af_{}_display_failed", LowerNameOf(adType)), params, AF);
    LogEvent(fmt::format("tesk_ad_{}_show_fail", LowerNameOf(adType)), params, AE);
    LogEvent(fmt::format("ads_{}_show_fail", AdsName(adType)), params, AE);
}

void Tracking::LogAdImpression(Mediation mediation, std::string_view adNetwork, std::string_view adUnitName, AdSlotFormat adType,
                               std::string_view currency, double revenue, std::string_view, std::string_view, std::string_view placement,
                               double) {
    // Has to come before the parameters are built, since "value", "rev" and ByteBrew's revenue all
    // use the converted number. An admob revenue of 2500 becomes 0.0025; other mediations pass
    // unchanged.
    if (mediation == Mediation::admob) revenue /= 1'000'000.0;   // AdMob reports micro-units
    auto params = ParameterBuilder::Create("ad_platform", NameOf(mediation));
    // An empty placement is left out altogether instead of being sent as an empty text.
    if (!placement.empty()) params.Add("placement", placement);
    params.Add("ad_source", adNetwork)
        .Add("ad_unit_name", adUnitName)
        .Add("ad_format", UpperNameOf(adType))
        .Add("currency", currency.empty() ? std::string_view("USD") : currency)
        .Add("value", revenue)
        .Add("rev", revenue);
    // LogEvent is bypassed because each receiver needs something different: Firebase an impression
    // call plus an event, ByteBrew a revenue call plus the same event, the custom service a single
    // "ad_impression". Routing this through LogEvent as well would give the custom service a
    // second event for one impression.
    if (auto* firebase = TeskFirebaseAnalytic::Instance()) {
        firebase->LogAdImpression(params);
        firebase->LogEvent("tesk_ad_impression", params);
    }
    if (auto* byteBrew = TeskByteBrewAnalytics::Instance()) {
        byteBrew->LogAdRevenue(NameOf(adType), NameOf(mediation), adUnitName, revenue);
        byteBrew->LogEvent("tesk_ad_impression", params);
    }
    if (customService) customService->LogCustomEvent("ad_impression", params);
}

// ---- Application and screens ----

void Tracking::LogLoadingStart() {
    // On a first install the "ftue_" event is sent in addition to the ordinary one, not in its
    // place, so "loading_start" counts first installs too.
    if (Tesk::UserData::FirstInstall()) LogEvent("ftue_loading_start", AE);
    LogEvent("loading_start", AE);
}

void Tracking::LogLoadingAsyncEnd(float durationSeconds, int percentage) {
    LogEvent("loading_async_complete", ParameterBuilder::Create("duration", durationSeconds).Add("fake_progress", percentage), AE);
}

void Tracking::LogLoadingEnd(float durationSeconds) {
    // The duration is turned into text here, whereas LogLoadingAsyncEnd adds it as a number.
    const auto duration = ParameterBuilder::Create("duration", Tesk::TextOf(durationSeconds));
    if (Tesk::UserData::FirstInstall()) LogEvent("ftue_loading_end", duration, AE);
    LogEvent("loading_end", duration, AE);
}

void Tracking::LogEnterHomeScene(float durationSeconds) {
    const auto duration = ParameterBuilder::Create("duration", Tesk::TextOf(durationSeconds));
    if (Tesk::UserData::FirstInstall()) LogEvent("ftue_enter_home_scene", duration, AE);
    LogEvent("enter_homescene", duration, AE);
}

// The screen's name travels under the "placement" key, as Placement builds it.
void Tracking::LogScreen(std::string_view screenName) { LogEvent("tesk_screenview", Placement(screenName), AE); }

void Tracking::LogUIFrame(std::string_view screenName, std::string_view frameName) {
    LogEvent("ui_appear", ParameterBuilder::Create("screen_name", screenName).Add("name", frameName), AE);
}

void Tracking::LogButtonClick(std::string_view buttonName, std::string_view screenName) {
    // The button's name is sent twice, as "placement" and as "name".
    LogEvent("button_click", Placement(buttonName).Add("screen_name", screenName).Add("name", buttonName), AE);
}

// Before: LAST_LOGIN_DATE was written just before the comparison with the first day, so every start
// after the first day counted a day, several starts on one day several days. Now a start counts a
// day only when its date is after the date of the start before it.
void Tracking::LogRetention() {
    const auto now = Tesk::DateTime::Now();
    // Both reads have to stay ahead of the writes below: once the keys are stored, a first start
    // could no longer be told apart and the previous date would be lost.
    const bool first = !SecureData::HasKey(FirstLoginDateKey);
    const auto previous = SecureData::GetDateTime(LastLoginDateKey, now);
    if (first) {
        SecureData::SetDateTime(FirstLoginDateKey, now);
        SecureData::SetInt(TotalDaysPlayedKey, 1);
    }
    SecureData::SetDateTime(LastLoginDateKey, now);
    // Starts on Monday, again on Monday and then on Wednesday give 1, 1 and 2 days played. A clock
    // set back to an earlier day adds nothing, and nor does a missing last date, which reads as
    // now.
    if (!first && DateOf(now) > DateOf(previous)) SecureData::SetInt(TotalDaysPlayedKey, DaysPlayed() + 1);
    // Read back from the store after the update, so the properties include this start.
    SetUserProperty(names.days_played, std::to_string(DaysPlayed()));
    SetUserProperty(names.retention_day, std::to_string(Retention()));
}

// ---- Levels ----

void Tracking::LogTutStart(std::string_view tutStep) {
    // A tutorial step is reported twice: as an event with "tut_id", and as ByteBrew progression
    // with "FTUE_Tut" as the environment and the step as the stage.
    LogEvent("tutorial_start", ParameterBuilder::Create("tut_id", tutStep), AE);
    LogProgressStart("FTUE_Tut", tutStep);
}

void Tracking::LogTutEnd(std::string_view tutStep) {
    LogEvent("tutorial_completed", ParameterBuilder::Create("tut_id", tutStep), AE);
    LogProgressComplete("FTUE_Tut", tutStep);
}

namespace {
// Answers true, after logging an error, while a level is running. Callers must return at once, so
// that the running level's id and clock are not overwritten.
bool Refused(bool playing, const std::string& levelId) {
    if (playing) Logs::LogError(fmt::format("User still playing in level {}. You must call 'LogEndLevel' before this.", levelId));
    return playing;
}
}  // namespace

// Sends the events that need the level's number, then passes on to the text form, which ends in
// LogTeskStartLevel. The flag is set only there, so the repeated Refused checks on the way still
// let this start through.
void Tracking::LogLevelStart(int lv) {
    if (Refused(isPlayingInLevel, currentLevelId)) return;
    currentLevelIndex = lv;
    currentLevelId = std::to_string(lv);
    // Two separate limits: level 20 sends both this event and the numbered one, levels 21 to 99
    // only the numbered one, level 100 neither.
    if (lv <= 20) LogEvent(names.af_level_start, ParameterBuilder::Create(names.af_level_id_param, lv), AF);
    if (lv < 100) LogEvent(names.start_level_x + currentLevelId, FB);
    // "restart" is true when the level lies below the player's current one: starting 5 with 7 as
    // the current level is a restart, starting 7 is not.
    LogEvent(names.level_start,
             ParameterBuilder::Create(names.level_id_param, currentLevelId)
                 .Add("play_times", Tesk::UserData::PlayTimes())
                 .Add("restart", lv < Tesk::UserData::CurrentLevel())
                 .Add("current_gold", Tesk::UserData::CurrentCash()),
             AE);
    // False, because level_start was sent just above and would otherwise go out twice.
    LogLevelStart(currentLevelId, false);
}

void Tracking::LogLevelStart(std::string_view lv, bool logEventStart) {
    if (Refused(isPlayingInLevel, currentLevelId)) return;
    currentLevelId = std::string(lv);
    if (logEventStart)
        LogEvent(names.level_start, ParameterBuilder::Create(names.level_id_param, lv).Add("play_times", Tesk::UserData::PlayTimes()), AE);
    LogTeskStartLevel(lv, nullptr, AE);
}

// The last step of every level start, and the one that resets the duration, starts the clock and
// sets the flag. It can also be called directly, so it makes the Refused check itself.
void Tracking::LogTeskStartLevel(std::string_view levelId, const ParameterBuilder* extraParams, Service service) {
    if (Refused(isPlayingInLevel, currentLevelId)) return;
    levelDuration = 0;
    levelStartTime = Now();
    isPlayingInLevel = true;
    // Works on a copy, so the caller's builder stays as it was; a null pointer means no extra
    // parameters.
    auto params = extraParams ? *extraParams : ParameterBuilder::Create();
    if (!levelId.empty()) params.Add("id", levelId).Add("level_id", levelId);
    // Raised before it is read, so "tesk_start_level" counts this play, while a level_start sent
    // earlier in the same start does not.
    Tesk::UserData::IncreasePlayTimes();
    params.Add("play_times", Tesk::UserData::PlayTimes());
    LogEvent("tesk_start_level", params, service);
}

// Does nothing when no level is running, so a second end sends no second event. Clearing the flag
// also stops later focus changes from adding to levelDuration, which keeps the final time until
// the next start.
void Tracking::LogTeskEndLevel(const ParameterBuilder* extraParams, Service service) {
    if (!isPlayingInLevel) return;
    isPlayingInLevel = false;
    auto params = extraParams ? *extraParams : ParameterBuilder::Create();
    if (!currentLevelId.empty()) params.Add("id", currentLevelId).Add("level_id", currentLevelId);
    // Must be read before the last stretch is added. Until then levelDuration holds only time
    // banked at a focus loss: after 30 s, a break and 12.7 s more it is 30, giving 1, and the line
    // below makes it 42.7, sent as 42.
    params.Add("resume_from_background", levelDuration > 0 ? 1 : 0);
    levelDuration += Now() - levelStartTime;
    params.Add("durations", static_cast<int>(levelDuration));
    LogEvent("tesk_end_level", params, service);
}

void Tracking::OnApplicationFocus(bool focus) {
    if (!isPlayingInLevel) return;
    if (focus) {
        // Restarting the clock on return is what leaves the time in the background out of the
        // level.
        levelStartTime = Now();
    } else {
        levelDuration += Now() - levelStartTime;
        // The stretch just banked must not be counted again if another loss of focus, or the
        // level's end, comes before focus returns.
        levelStartTime = Now();
    }
}

// Closes the running level. The order matters: the fail count is raised before it is reported,
// progress is stored only for a new highest level, and LogTeskEndLevel must run before the results
// that carry the full duration.
void Tracking::LogLevelCompleted(bool win) {
    if (!isPlayingInLevel) return;
    // Kept from before LogTeskEndLevel adds the last stretch; afterwards levelDuration would be
    // above 0 even for a level played without a break.
    const double before = levelDuration;
    const std::string& id = currentLevelId;
    const std::string shownId = id.empty() ? std::to_string(currentLevelIndex) : id;
    SetUserProperty(names.last_level, shownId);
    // Raised first, so the "failcount" values sent below include this loss.
    if (!win) InCreaseLevelFailedCount(id);
    // Strictly below, so winning a level again sends none of this. With 7 stored, a win of 7 is
    // skipped, while a win of 8 stores 8 and reports 9 as the current level.
    if (win && LastLevelCompleted() < currentLevelIndex) {
        if (currentLevelIndex <= 20) {
            LogEvent(names.af_complete_level_x + std::to_string(currentLevelIndex), ParameterBuilder::Create(names.af_level_id_param, id), AF);
            // Before: levelDuration, which holds only the time before the last focus loss until the
            // level ends; now the time played in the level so far.
            const int played = static_cast<int>(levelDuration + (Now() - levelStartTime));
            LogEvent(names.checkpoint_x + id, ParameterBuilder::Create(names.level_id_param, id).Add(names.level_duration_param, played), FB);
        }
        SecureData::SetInt(LastCompletedLevelKey, currentLevelIndex);
        LogEvent(names.af_level_achieved, ParameterBuilder::Create(names.af_level_id_param, id), AF);
        SetUserProperty(names.level_max, id);
        SetUserProperty(names.current_level, std::to_string(currentLevelIndex + 1));
    }
    // Sent for replays as well, since it stands outside the new-highest test above.
    if (currentLevelIndex >= 1 && currentLevelIndex <= 99) LogEvent((win ? names.win_level_x : names.lose_level_x) + id, FB);
    LogEvent(win ? names.af_level_win : names.af_level_lose, ParameterBuilder::Create(names.af_level_id_param, id), AF);
    const auto end = ParameterBuilder::Create("win", Text(win)).Add("failcount", LevelFailedCount(id));
    // Adds the last stretch to levelDuration and clears the flag; LevelDuration() and level_end
    // below rely on that.
    LogTeskEndLevel(&end, AE);
    auto result = ParameterBuilder::Create(names.level_id_param, id).Add(names.level_duration_param, LevelDuration());
    // Only a loss carries the count in this event, while the "tesk_end_level" event above has it
    // for wins too.
    if (!win) result.Add("failcount", LevelFailedCount(id));
    LogEvent(win ? names.win_level : names.lose_level, result, AE);
    LogEvent(names.level_end,
             ParameterBuilder::Create(names.level_id_param, id)
                 .Add("resume_from_background", before > 0 ? 1 : 0)
                 .Add(names.level_duration_param, levelDuration)
                 .Add("win", Text(win)),
             AE);
}

// Cuts off the fraction, so 42.7 gives 42. While a level runs it lacks the stretch since the last
// focus change.
int Tracking::LevelDuration() const { return static_cast<int>(levelDuration); }

// Nothing stored reads as 0, so level 1 is the first whose win counts as new.
int Tracking::LastLevelCompleted() { return SecureData::GetInt(LastCompletedLevelKey, 0); }

// Each level has its own key, such as "failed_level_7_count", and one that was never failed reads
// as 0.
int Tracking::LevelFailedCount(std::string_view levelId) { return SecureData::GetInt(fmt::format("failed_level_{}_count", levelId), 0); }

void Tracking::InCreaseLevelFailedCount(std::string_view levelId) {
    SecureData::SetInt(fmt::format("failed_level_{}_count", levelId), LevelFailedCount(levelId) + 1);
}

// Counts midnights passed, not full 24-hour spans: a first login at 23:50 and a look at 00:10 give
// 1. Without a first login, or with the clock set back before it, the answer is 0.
int Tracking::Retention() {
    if (!SecureData::HasKey(FirstLoginDateKey)) return 0;
    const auto days = (DateOf(Tesk::DateTime::Now()) - DateOf(FirstLoginDate())).Ticks() / Tesk::TimeSpan::TicksPerDay;
    return days > 0 ? static_cast<int>(days) : 0;
}

int Tracking::DaysPlayed() { return SecureData::GetInt(TotalDaysPlayedKey, 0); }

// Falls back to now when nothing is stored, so the result alone doesn't show whether a login was
// recorded; Retention checks the key for that reason.
Tesk::DateTime Tracking::FirstLoginDate() { return SecureData::GetDateTime(FirstLoginDateKey, Tesk::DateTime::Now()); }

Tesk::DateTime Tracking::LastLoginDate() { return SecureData::GetDateTime(LastLoginDateKey, Tesk::DateTime::Now()); }
