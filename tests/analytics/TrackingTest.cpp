// The tracking facade's wire format: which back-ends get an event, the ad life-cycle family with
// its counters and parameters, revenue, failures, loading and screens, levels and days. The
// custom service sees every event (AppsFlyer-only ones too), so a spy in its place reads the exact
// names and parameters; the analytics database shows what Firebase and ByteBrew were given.
#include <memory>

#include "TestWorld.h"
#include "analytics/AnalyticsTestSupport.h"
#include "analytics/CustomService.h"
#include "analytics/TrackingSettings.h"
#include "app/UserData.h"
#include "app/UserDataProgress.h"
#include "tesk/SecureData.h"
#include "tesk/TeskConfig.h"

using Tesk::Api::Analytics::CustomService;
using Tesk::Api::Analytics::ParameterBuilder;
using Tesk::Api::Ads::AdSlotFormat;
using Tesk::Api::Ads::Mediation;
using Service = Tracking::Service;

namespace {

// Every event as "name (a=1), (b=x)", every property as "property name=value".
struct SpyService : CustomService {
    // Borrowed from the fixture, which owns the list. The spy only appends to it, so the order in
    // the list is the order of the calls.
    std::vector<std::string>* seen;
    explicit SpyService(std::vector<std::string>* seen) : seen(seen) {}
    // An event without parameters is recorded as the bare name, with no trailing space, so the
    // tables below can list it as plain text.
    void LogCustomEvent(std::string_view name, const ParameterBuilder& builder) override {
        seen->push_back(builder.Empty() ? std::string(name) : fmt::format("{} {}", name, builder.ToString()));
    }
    void LogUserProperty(std::string_view name, std::string_view value) override { seen->push_back(fmt::format("property {}={}", name, value)); }
};

// Installs a spy and the default event names, then hands each test a facade whose back-ends are
// ready. Tests act on `tracking`, then read the exact calls through Seen() or what reached the
// database through Delivered().
class TrackingFacade : public TestWorld {
protected:
    void SetUp() override {
        Tesk::UserDataProgress::Bind();
        auto settings = std::make_unique<TrackingSettings>();
        settings->eventName = std::make_unique<TrackingEvent>();
        settings->customService = std::make_unique<SpyService>(&seen);
        // The settings have to be in place before ReadyTracking hands out the facade, so that its
        // events take their names from this catalogue and reach the spy.
        TrackingSettings::SetInstance(std::move(settings));
        tracking = ReadyTracking();
        ASSERT_TRUE(AnalyticsReady());
        // Drops whatever the start-up itself logged, so a test's first Seen() holds only its own
        // calls.
        seen.clear();
    }
    // Hands over the events and empties the list, so each call answers only for what happened
    // since the one before. Tests also call it and ignore the result, just to discard their
    // preparation.
    std::vector<std::string> Seen() {
        auto events = seen;
        seen.clear();
        return events;
    }
    std::vector<std::string> seen;
    Tracking* tracking = nullptr;
};

// The custom service has no column because its expectation is the same for every route.
struct RouteCase {
    Service service;
    bool firebase, byteBrew;
};
// Found by GoogleTest through the argument's type; without it a failing case would be shown as raw
// bytes.
void PrintTo(const RouteCase& c, std::ostream* os) { *os << static_cast<int>(c.service); }
class TrackingRoutes : public TrackingFacade, public ::testing::WithParamInterface<RouteCase> {};

}  // namespace

// The database must hold one line per back-end that the service selects, Firebase first. For
// Facebook that list is empty while the spy still receives "routed (k=v)", so a route without a
// back-end of its own is not lost.
TEST_P(TrackingRoutes, EachServiceReachesItsBackEndsAndTheCustomServiceAlways) {
    const auto& c = GetParam();
    tracking->LogEvent("routed", ParameterBuilder::Create("k", "v"), c.service);
    std::vector<std::string> expected;
    if (c.firebase) expected.push_back(R"(firebase event routed {"k":"v"})");
    if (c.byteBrew) expected.push_back(R"(bytebrew event routed {"k":"v"})");
    EXPECT_EQ(Delivered("routed"), expected);
    EXPECT_EQ(Seen(), (std::vector<std::string>{"routed (k=v)"}));
}

INSTANTIATE_TEST_SUITE_P(Services, TrackingRoutes,
                         ::testing::Values(RouteCase{Service::All, true, true}, RouteCase{Service::Firebase, true, false},
                                           RouteCase{Service::Facebook, false, false}, RouteCase{Service::AppsFlyer, false, false},
                                           RouteCase{Service::ByteBrew, false, true},
                                           RouteCase{Service::AllExceptAppsFlyerAndFacebook, true, true}));

namespace {

// `events` is the complete expected list in order, properties included. An extra event fails the
// case just as an absent one does.
struct AdCase {
    const char* name;
    std::function<void(Tracking&)> call;
    std::vector<std::string> events;
};
void PrintTo(const AdCase& c, std::ostream* os) { *os << c.name; }
class TrackingAds : public TrackingFacade, public ::testing::WithParamInterface<AdCase> {};

}  // namespace

TEST_P(TrackingAds, EachOperationSendsItsFamilyInOrder) {
    GetParam().call(*tracking);
    EXPECT_EQ(Seen(), GetParam().events);
}

// A successful step usually sends an "af_" event, an "ad_" event and a "tesk_ad_" event, in that
// order. Failures differ: a load failure puts the "ads_" name second, while a show failure puts it
// last. In the impression cases AdMob's revenue arrives in millionths, so 15000 becomes 0.015,
// whereas appLovin's 0.015 is passed on as it is. An empty currency becomes USD, and an empty
// placement leaves its parameter out.
INSTANTIATE_TEST_SUITE_P(
    LifeCycle, TrackingAds,
    ::testing::Values(
        AdCase{"aoa_available", [](Tracking& t) { t.LogAdAOAAvailable(); }, {"af_aoa_api_called", "ad_aoa_loaded", "tesk_ad_aoa_loaded"}},
        AdCase{"aoa_displayed",
               [](Tracking& t) { t.LogAdAOADisplayed("AppOpen", Mediation::appLovin); },
               {"af_aoa_displayed", "ad_aoa_show (placement=AppOpen), (ad_platform=appLovin)",
                "tesk_ad_aoa_show (placement=AppOpen), (ad_platform=appLovin)"}},
        AdCase{"native_displayed",
               [](Tracking& t) { t.LogAdNativeDisplayed("home"); },
               {"af_native_displayed", "ad_native_show (placement=home), (ad_platform=admob)",
                "tesk_ad_native_show (placement=home), (ad_platform=admob)"}},
        AdCase{"banner_displayed",
               [](Tracking& t) { t.LogAdBannerDisplayed("home", Mediation::admob); },
               {"af_banner_displayed", "ad_banner_show (placement=home), (ad_platform=admob)",
                "tesk_ad_banner_show (placement=home), (ad_platform=admob)"}},
        AdCase{"inter_eligible",
               [](Tracking& t) { t.LogAdInterEligible("upgrade_room"); },
               {"af_inters_ad_eligible", "ad_inter_eligible (placement=upgrade_room)", "tesk_ad_inter_eligible (placement=upgrade_room)"}},
        AdCase{"inter_displayed",
               [](Tracking& t) { t.LogAdInterDisplayed("levelup", Mediation::admob); },
               {"af_inters_displayed_1_times (placement=levelup)", "af_inters_displayed (placement=levelup)",
                "ad_inter_show (placement=levelup), (ad_platform=admob)", "tesk_ad_inter_show (placement=levelup), (ad_platform=admob)",
                "property last_placement_inter=levelup", "property last_placement=levelup", "property total_interstitial_ads=1"}},
        AdCase{"reward_displayed_twice",
               [](Tracking& t) {
                   // One display and one completion. Only the display moves the counter:
                   // total_rewarded_video_ads is sent once, with 1, and the completion adds its
                   // three events without a numbered one.
                   t.LogAdRewardVideoDisplayed("offer", Mediation::appLovin);
                   t.LogAdRewardVideoCompleted("offer");
               },
               {"af_rewarded_displayed_1_times (placement=offer)", "af_rewarded_displayed (placement=offer)",
                "ad_reward_show (placement=offer), (ad_platform=appLovin)", "tesk_ad_reward_show (placement=offer), (ad_platform=appLovin)",
                "property last_placement_rewarded_video=offer", "property last_placement=offer", "property total_rewarded_video_ads=1",
                "af_rewarded_completed (placement=offer)", "ad_reward_completed (placement=offer)",
                "tesk_ad_reward_completed (placement=offer)"}},
        AdCase{"aoa_load_failure",
               [](Tracking& t) { t.LogAdFailedToLoad(AdSlotFormat::AOA, "no fill"); },
               {"af_aoa_api_failed (errormsg=no fill)", "ads_Open_fail (errormsg=no fill)", "tesk_ad_aoa_load_fail (errormsg=no fill)"}},
        AdCase{"inter_load_failure",
               [](Tracking& t) { t.LogAdFailedToLoad(AdSlotFormat::Inter, "timeout"); },
               {"af_inters_load_fail (errormsg=timeout)", "ads_Inter_fail (errormsg=timeout)", "tesk_ad_inter_load_fail (errormsg=timeout)"}},
        AdCase{"reward_inter_show_failure",
               [](Tracking& t) { t.LogAdFailedToShow(AdSlotFormat::RewardInter, "home_gift", "busy"); },
               {"af_rewardinter_display_failed (placement=home_gift), (errormsg=busy)",
                "tesk_ad_rewardinter_show_fail (placement=home_gift), (errormsg=busy)",
                "ads_RewardInter_show_fail (placement=home_gift), (errormsg=busy)"}},
        AdCase{"admob_impression",
               [](Tracking& t) { t.LogAdImpression(Mediation::admob, "admob", "inter", AdSlotFormat::Inter, "EUR", 15000, "", "", "", 0); },
               {"ad_impression (ad_platform=admob), (ad_source=admob), (ad_unit_name=inter), (ad_format=INTER), (currency=EUR), "
                "(value=0.015), (rev=0.015)"}},
        AdCase{"max_impression_without_currency",
               [](Tracking& t) { t.LogAdImpression(Mediation::appLovin, "Unity", "reward", AdSlotFormat::Reward, "", 0.015, "", "", "home", 0); },
               {"ad_impression (ad_platform=appLovin), (placement=home), (ad_source=Unity), (ad_unit_name=reward), "
                "(ad_format=REWARD), (currency=USD), (value=0.015), (rev=0.015)"}},
        AdCase{"level_25_and_120",
               [](Tracking& t) {
                   // Level 25 gets a numbered start_level_25 event and level 120 gets none.
                   // play_times rises between the two events of one start: level_start reports 0
                   // and tesk_start_level reports 1, then 1 and 2 for the second level.
                   t.LogLevelStart(25);
                   // Level 25 has to be ended first, because a start is refused while another
                   // level is running.
                   t.LogTeskEndLevel(nullptr, Service::All);
                   t.LogLevelStart(120);
               },
               {"start_level_25", "level_start (level=25), (play_times=0), (restart=false), (current_gold=0)",
                "tesk_start_level (id=25), (level_id=25), (play_times=1)",
                "tesk_end_level (id=25), (level_id=25), (resume_from_background=0), (durations=0)",
                "level_start (level=120), (play_times=1), (restart=false), (current_gold=0)",
                "tesk_start_level (id=120), (level_id=120), (play_times=2)"}},
        AdCase{"one_parameter_with_an_empty_value_is_bare",
               [](Tracking& t) { t.LogEvent("opened", "placement", "", Service::All); },
               {"opened"}},
        AdCase{"button_click",
               [](Tracking& t) { t.LogButtonClick("Continue", "Pop Up Pause"); },
               {"button_click (placement=Continue), (screen_name=Pop Up Pause), (name=Continue)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Numbered events such as af_inters_displayed_1_times stop after the twentieth display, but the
// counter behind them must not stop with them.
TEST_F(TrackingFacade, TheTwentyFirstInterstitialHasNoNumberedEventButCountsOn) {
    for (int i = 0; i < 20; ++i) tracking->LogAdInterDisplayed("home", Mediation::admob);
    // Discards the events of the first twenty displays, so that the search for "_times" looks at
    // the twenty-first alone.
    Seen();
    tracking->LogAdInterDisplayed("home", Mediation::admob);
    const auto events = Seen();
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.find("_times") != std::string::npos; }), 0);
    // With the numbered event gone, the plain one moves to the front of the family.
    EXPECT_EQ(events.front(), "af_inters_displayed (placement=home)");
    EXPECT_EQ(events.back(), "property total_interstitial_ads=21");
    // The stored counter is checked as well as the property sent, since the next run continues
    // from the stored value.
    EXPECT_EQ(engine::Prefs::Current().GetInt(Tracking::AdInterShowCountKey), 21);
}

// Only double and int64_t keep their type on the way to Firebase. uint64_t, int and float arrive
// there as text, so 3 is stored as "3" while -7 stays a number. ByteBrew gets text for all five.
TEST_F(TrackingFacade, FirebaseKeepsDoublesAndSignedLongsAsNumbersAndByteBrewGetsText) {
    tracking->LogEvent("typed", ParameterBuilder::Create("play_times", uint64_t{3}).Add("rev", 0.015).Add("big", int64_t{-7}).Add("n", 4).Add("f", 0.5f),
                       Service::All);
    EXPECT_EQ(Delivered("typed"), (std::vector<std::string>{R"(firebase event typed {"play_times":"3","rev":0.015,"big":-7,"n":"4","f":"0.5"})",
                                                            R"(bytebrew event typed {"play_times":"3","rev":"0.015","big":"-7","n":"4","f":"0.5"})"}));
    // 2500 millionths make 0.0025. One impression leaves four records: ByteBrew's own revenue
    // record named after the format, ad_impression for Firebase only, and tesk_ad_impression for
    // both back-ends.
    tracking->LogAdImpression(Mediation::admob, "admob", "banner", AdSlotFormat::Banner, "USD", 2500, "", "", "", 0);
    EXPECT_EQ(Delivered("Banner"), (std::vector<std::string>{R"(bytebrew ad_revenue Banner {"ad_type":"Banner","provider":"admob","ad_unit":"banner","revenue":0.0025})"}));
    const std::string impression = R"({"ad_platform":"admob","ad_source":"admob","ad_unit_name":"banner","ad_format":"BANNER","currency":"USD",)";
    // Delivered() matches the whole name, so asking for ad_impression does not bring back the
    // tesk_ad_impression lines.
    EXPECT_EQ(Delivered("ad_impression"), (std::vector<std::string>{"firebase event ad_impression " + impression + R"("value":0.0025,"rev":0.0025})"}));
    EXPECT_EQ(Delivered("tesk_ad_impression"),
              (std::vector<std::string>{"firebase event tesk_ad_impression " + impression + R"("value":0.0025,"rev":0.0025})",
                                        "bytebrew event tesk_ad_impression " + impression + R"("value":"0.0025","rev":"0.0025"})"}));
}

// Four seconds before the pause and three after it make timeplayed=7. The 30 seconds without focus
// must not count; if they did, the events would say 37.
TEST_F(TrackingFacade, ACheckpointsTimePlayedIsTheTimePlayedSoFar) {
    tracking->LogLevelStart(1);
    Seconds(4);
    tracking->OnApplicationFocus(false);
    Seconds(30);   // away: not played
    tracking->OnApplicationFocus(true);
    Seconds(3);
    // Removes the events of the level's start, so the search below runs over those of its
    // completion.
    Seen();
    tracking->LogLevelCompleted(true);
    const auto events = Seen();
    EXPECT_NE(std::find(events.begin(), events.end(), "checkpoint_1 (level=1), (timeplayed=7)"), events.end())
        << ::testing::PrintToString(events);
    EXPECT_NE(std::find(events.begin(), events.end(), "level_passed (level=1), (timeplayed=7)"), events.end());
    // Completing a level also stores it as the last one completed and leaves the facade free for
    // the next start.
    EXPECT_EQ(Tracking::LastLevelCompleted(), 1);
    EXPECT_FALSE(tracking->IsPlayingInLevel());
}

// The refused start must leave no trace: the loss is still reported for level 3, and PlayTimes
// stays at 1 because only the first start was counted.
TEST_F(TrackingFacade, ALevelRunningRefusesASecondStartAndALossCountsFailures) {
    tracking->LogLevelStart(3);
    tracking->LogLevelStart(4);
    EXPECT_TRUE(log.HasError("User still playing in level 3. You must call 'LogEndLevel' before this."));
    Seen();
    tracking->LogLevelCompleted(false);
    const auto events = Seen();
    EXPECT_NE(std::find(events.begin(), events.end(), "level_failed (level=3), (timeplayed=0), (failcount=1)"), events.end())
        << ::testing::PrintToString(events);
    // Failures are kept per level, with the level's number as text for the key, and the count
    // matches the failcount=1 that was sent.
    EXPECT_EQ(Tracking::LevelFailedCount("3"), 1);
    EXPECT_EQ(Tesk::UserData::PlayTimes(), 1u);
}

namespace {

// One start of the game: what earlier runs stored, and the day count and retention expected after
// LogRetention.
struct DayCase {
    const char* name;
    int daysBeforeFirst, daysBeforeLast;   // -1: not stored
    // 0 means that nothing is stored, as on a first install.
    int daysPlayedBefore;
    int daysPlayedAfter, retention;
};
void PrintTo(const DayCase& c, std::ostream* os) { *os << c.name; }
class TrackingDays : public TrackingFacade, public ::testing::WithParamInterface<DayCase> {};

}  // namespace

// A start adds at most one day, and only if the last login was on another day. In
// after_a_week_away the last login lies 7 days back, so 3 becomes 4 and not 10. In
// second_start_of_the_third_day the last login is today, so the count stays at 2. Retention is
// independent of this: it is the distance from the first login, 10 and 2 days in these two cases.
TEST_P(TrackingDays, DaysPlayedCountsCalendarDaysNotStarts) {
    using Tesk::Core::Data::SecureData;
    const auto& c = GetParam();
    const auto now = Tesk::DateTime::Now();
    // Whole days are taken from one fixed `now`, so both stored dates keep the same time of day
    // and differ only in their date.
    auto daysAgo = [&](int days) { return now + Tesk::TimeSpan(-days * Tesk::TimeSpan::TicksPerDay); };
    // The dates have to be stored before LogRetention runs, since it works out both results from
    // them.
    if (c.daysBeforeFirst >= 0) SecureData::SetDateTime(Tracking::FirstLoginDateKey, daysAgo(c.daysBeforeFirst));
    if (c.daysBeforeLast >= 0) SecureData::SetDateTime(Tracking::LastLoginDateKey, daysAgo(c.daysBeforeLast));
    if (c.daysPlayedBefore > 0) SecureData::SetInt(Tracking::TotalDaysPlayedKey, c.daysPlayedBefore);
    tracking->LogRetention();
    EXPECT_EQ(Tracking::DaysPlayed(), c.daysPlayedAfter);
    EXPECT_EQ(Tracking::Retention(), c.retention);
    const auto events = Seen();
    EXPECT_NE(std::find(events.begin(), events.end(), fmt::format("property days_played={}", c.daysPlayedAfter)), events.end());
}

// first_start stores nothing beforehand and must count itself as day 1 with retention 0.
INSTANTIATE_TEST_SUITE_P(Starts, TrackingDays,
                         ::testing::Values(DayCase{"first_start", -1, -1, 0, 1, 0},
                                           DayCase{"again_on_the_first_day", 0, 0, 1, 1, 0},
                                           DayCase{"next_day", 1, 1, 1, 2, 1},
                                           DayCase{"second_start_of_the_third_day", 2, 0, 2, 2, 2},
                                           DayCase{"after_a_week_away", 10, 7, 3, 4, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// The delay runs in game time. After one second nothing is counted; 1.2 more bring the total to
// 2.2, past the two-second mark, and the first day is counted without the test ever calling
// LogRetention.
TEST_F(TrackingFacade, TheFacadeSchedulesRetentionTwoSecondsAfterItIsMade) {
    // Ends the run that SetUp began, so the delay is measured from a facade made here. `tracking`
    // belongs to that earlier run and is not used again in this test.
    RestartEngine();
    Tesk::UserDataProgress::Bind();
    ReadyTracking();
    Seconds(1);
    EXPECT_EQ(Tracking::DaysPlayed(), 0);
    Seconds(1.2f);
    EXPECT_EQ(Tracking::DaysPlayed(), 1);
    EXPECT_EQ(Delivered("days_played").size(), 2u) << "to Firebase and ByteBrew";
}

// Settings without an eventName leave the facade usable, but every name it looks up is an empty
// text rather than the built-in default.
TEST_F(TrackingFacade, WithoutTheCatalogueAssetTheNamesAreEmptyAndSaidOnce) {
    // The facade made in SetUp already has its names, so a new run is needed for Instance() to
    // make one from the bare settings.
    RestartEngine();
    TrackingSettings::SetInstance(std::make_unique<TrackingSettings>());
    auto* fresh = Tracking::Instance();
    EXPECT_TRUE(log.HasError("[TrackingEvent] Setup tracking event first!"));
    EXPECT_EQ(fresh->Names().ad_inter_show, "");
    EXPECT_EQ(fresh->Names().level_id_param, "");
}

// Compares the asset with the defaults in the code field by field, so changing a name in only one
// of the two places fails here and prints the field's name.
TEST(TrackingCatalogue, TheShippedAssetHoldsEveryNameAsItsDefault) {
    // Made by hand because this test has no fixture; the settings below are then the shipped ones
    // and not the spy's.
    engine::Engine world;
    auto* settings = TrackingSettings::Instance();
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(settings->eventName, nullptr);
    ASSERT_NE(settings->customService, nullptr);
    const TrackingEvent defaults;
    // Fields() pairs each name with a pointer to the member, so a field left out of that list
    // would escape this loop. The count of 92 below has to be changed together with the list.
    for (const auto& [name, member] : TrackingEvent::Fields()) EXPECT_EQ(settings->eventName.get()->*member, defaults.*member) << name;
    EXPECT_EQ(defaults.win_level, "level_passed");
    EXPECT_EQ(defaults.af_complete_level_x, "completed_level_");
    EXPECT_EQ(TrackingEvent::Fields().size(), 92u);
}

// A misspelt key must stop the load. If it were skipped, the real field would quietly keep its
// default and the wrong name would go out.
TEST(TrackingCatalogue, AnAssetWithAnUnknownOrNonTextFieldIsRefusedByName) {
    TrackingEvent names;
    EXPECT_THROW(
        {
            try {
                names.Load(nlohmann::ordered_json::parse(R"({"ad_inter_shw": "x"})"), "TrackingEvent.json");
            } catch (const engine::ResourceError& e) {
                // The message is checked inside and the exception thrown on, so that the
                // surrounding EXPECT_THROW can check its type as well.
                EXPECT_STREQ(e.what(), "TrackingEvent.json: \"ad_inter_shw\" is no field of TrackingEvent");
                throw;
            }
        },
        engine::ResourceError);
    EXPECT_THROW(names.Load(nlohmann::ordered_json::parse(R"({"win_level": 3})"), "TrackingEvent.json"), engine::ResourceError);
    // An asset may name just some of the fields, and the object still loads after the two
    // refusals.
    names.Load(nlohmann::ordered_json::parse(R"({"win_level": "won"})"), "TrackingEvent.json");
    EXPECT_EQ(names.win_level, "won");
}
