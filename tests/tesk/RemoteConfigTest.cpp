// Remote configuration on its real transports: the fetch reads a file or asks a loopback HTTP
// server that answers, is slow past the timeout, fails or sends broken JSON. Whatever happens, the
// registered defaults are in force afterwards, every read that was queued is answered on the main
// thread, and the outcome is said in one line.
#include <algorithm>
#include <clocale>
#include <fstream>
#include <limits>
#include <locale>
#include <thread>

#include "TestWorld.h"
#include "engine/Engine.h"
#include "services/FirebaseApp.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/LoopbackHttpServer.h"
#include "engine/TempFolder.h"
#include "tesk/Excutor.h"
#include "tesk/TeskConfig.h"
#include "tesk/firebase/TeskFirebaseCore.h"
#include "tesk/remote/CloudStorage.h"
#include "tesk/remote/ParseRemoteData.h"
#include "tesk/remote/RemoteConfig.h"

using Tesk::RemoteConfig;
using Tesk::Api::TeskFirebase::ParseRemoteData;
using Tesk::Api::TeskFirebase::TeskFirebaseCore;

namespace {

class RemoteConfigFetch : public TestWorld {
protected:
    void SetUp() override {
        // Several tests look for debug lines in the log, so logging is switched on for them. The
        // flag is static and would outlast the test, which is why TearDown switches it off.
        TeskConfig::LogEnable = true;
        Tesk::Excutor::Instance();
    }
    void TearDown() override { TeskConfig::LogEnable = false; }

    // What the ads policy and the rate prompt register before the fetch.
    RemoteConfig* Config() {
        auto* config = RemoteConfig::Instance();
        config->AddDefault("ad_inter_capping", int64_t{30});
        config->AddDefault("use_banner", true);
        // A plain int, unlike the int64_t above: the boxed type decides which reads find the
        // default before the fetch, so the difference is deliberate test data.
        config->AddDefault("rating_location", 5);
        config->AddDefault("ad_resume_enable", true);
        return config;
    }
    // Steps frames until the fetch has been answered (or `seconds` of real time have passed).
    void UntilAvailable(RemoteConfig* config, double seconds = 5) {
        // The fetch runs in real time while its answer is taken up by frames, so the limit is
        // measured on the steady clock and each frame is followed by a short sleep. Running out of
        // time is not reported here; the caller finds out from Available or from the values it
        // reads.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!config->Available() && std::chrono::steady_clock::now() < end) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        Frames(3);   // the queued reads run on the next frame
    }
    // Debug lines come first and errors after them, so the order is not that of logging. The main
    // test expects exactly one line in total, which makes any new log text containing "Fetch"
    // count against it.
    std::vector<std::string> FetchLines() const {
        std::vector<std::string> lines;
        for (const auto& line : log.Debug())
            if (line.find("Fetch") != std::string::npos) lines.push_back(line);
        for (const auto& line : log.Errors())
            if (line.find("Fetch") != std::string::npos) lines.push_back(line);
        return lines;
    }
};

struct FetchCase {
    const char* name;
    // Holds the HTTP status, the body and the delay in seconds before the server answers.
    LoopbackHttpServer::Reply reply;
    double timeout;
    bool fetched;              // the server's values are in force
    const char* line;          // the one line that says how the fetch ended
};

void PrintTo(const FetchCase& c, std::ostream* os) { *os << c.name; }

// Two values are text and one is a bare number, and both forms must be accepted. All differ from
// the registered defaults (45 against 30, false against true, 7 against 5), so a read shows which
// source it came from.
const char* const Document = R"({"ad_inter_capping": "45", "use_banner": "false", "rating_location": 7})";

// TestWorld already supplies the googletest base, so the parameter is added through
// WithParamInterface; TestWithParam would bring in a second one.
class RemoteConfigServer : public RemoteConfigFetch, public ::testing::WithParamInterface<FetchCase> {};

}  // namespace

TEST_P(RemoteConfigServer, EndsWithDefaultsInForceEveryReadAnsweredAndOneLine) {
    const FetchCase& c = GetParam();
    // Only /config.json gets the case's reply. Another path gets a 404, so a wrongly built request
    // cannot pass as a success.
    LoopbackHttpServer server([&](const std::string& path) {
        return path == "/config.json" ? c.reply : LoopbackHttpServer::Reply{404, "", 0};
    });
    ASSERT_TRUE(server.Listening());
    // Source and timeout are set before RemoteConfig is first touched, so they are in place
    // whenever the fetch begins.
    services::FirebaseRemoteConfig::Instance().SetSource(server.Url("/config.json"));
    services::FirebaseRemoteConfig::Instance().SetTimeout(c.timeout);

    auto* config = Config();
    const auto mainThread = std::this_thread::get_id();
    // Neither the default (30) nor the server's value (45) is -1, so it marks a read that has not
    // been answered yet.
    int64_t capping = -1;
    bool banner = false, resume = false, offMain = false;
    std::string ratingText;
    config->GetLongAsync("ad_inter_capping", [&](int64_t v) { capping = v; offMain |= std::this_thread::get_id() != mainThread; });
    config->GetBoolAsync("use_banner", [&](bool v) { banner = v; });
    config->GetBoolAsync("ad_resume_enable", [&](bool v) { resume = v; });   // the server lacks it
    config->GetStringAsync("rating_location", [&](std::string v) { ratingText = std::move(v); });
    EXPECT_EQ(capping, -1) << "nothing answers before the fetch";
    UntilAvailable(config);

    ASSERT_TRUE(config->Available());
    EXPECT_FALSE(offMain);
    EXPECT_EQ(capping, c.fetched ? 45 : 30);
    // The default is true and the server sends "false", so the expected value is the opposite of
    // `fetched`.
    EXPECT_EQ(banner, !c.fetched);
    EXPECT_TRUE(resume);
    EXPECT_EQ(ratingText, c.fetched ? "7" : "5");
    // Once the fetch has ended, even the default 30, boxed as a long, reads as 30.0. Before the
    // fetch the same read gives 0, because the boxed type must then match.
    EXPECT_EQ(config->GetDouble("ad_inter_capping"), c.fetched ? 45.0 : 30.0);
    EXPECT_EQ(config->GetString("debug_devices"), "") << "a key with neither a remote value nor a default";
    const auto lines = FetchLines();
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0];
    // A successful fetch logs no error at all. In a failed one the single error is the fetch line
    // itself, so nothing else may complain, not even about the missing debug_devices key.
    EXPECT_EQ(log.Errors().size(), c.fetched ? 0u : 1u) << ::testing::PrintToString(log.Errors());
}

// A document is taken whole or not at all: an array as one value leaves every default in force,
// just as broken JSON does. The slow case waits 1.5 s against a timeout of 0.3 s, so the timeout
// must end it. The case names become part of the test names, where googletest allows only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Loopback, RemoteConfigServer,
    ::testing::Values(
        FetchCase{"answers", {200, Document, 0}, 2, true, "[FIREBASE-Remote] Fetch Completed."},
        FetchCase{"slow_past_the_timeout", {200, Document, 1.5}, 0.3, false, "/config.json no answer within 0.3 s"},
        FetchCase{"answers_500", {500, "oops", 0}, 2, false, "/config.json answered HTTP 500"},
        FetchCase{"malformed_json", {200, R"({"ad_inter_capping": "45",)", 0}, 2, false, "/config.json is not valid JSON: line 1"},
        FetchCase{"a_value_that_is_not_text", {200, R"({"ad_inter_capping": [45]})", 0}, 2, false,
                  "the value of \"ad_inter_capping\" is array"},
        FetchCase{"not_an_object", {200, R"(["ad_inter_capping"])", 0}, 2, false, "is not a JSON object"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteConfigFetch, AFileSourceIsReadAndAMissingOneKeepsTheDefaults) {
    TempFolder folder;
    const auto file = folder.Path() / "remote.json";
    std::ofstream(file) << Document;
    services::FirebaseRemoteConfig::Instance().SetSource(file.string());
    auto* config = Config();
    UntilAvailable(config);
    EXPECT_EQ(config->GetLong("ad_inter_capping"), 45);
    EXPECT_EQ(config->GetLong("rating_location"), 7);

    // The first fetch has already ended, so the missing file needs a new engine. SetUp is run
    // again by hand to bring back what it prepares, and `config` is fetched anew instead of using
    // the pointer from before the restart.
    RestartEngine();
    SetUp();
    services::FirebaseRemoteConfig::Instance().SetSource((folder.Path() / "missing.json").string());
    config = Config();
    UntilAvailable(config);
    EXPECT_EQ(config->GetLong("ad_inter_capping"), 30);
    EXPECT_TRUE(log.HasError("missing.json cannot be read"));
}

TEST_F(RemoteConfigFetch, TheShippedDocumentIsTheDefaultSource) {
    auto& client = services::FirebaseRemoteConfig::Instance();
    // The environment variable can replace the default source, so the comparison is made only when
    // it is unset.
    if (!std::getenv(std::string(services::FirebaseRemoteConfig::SourceVariable).c_str())) {
        EXPECT_EQ(client.Source(), services::FirebaseRemoteConfig::ShippedDocument().string());
    }
    // Set explicitly so that the rest of the test reads the shipped document even where the
    // environment variable points elsewhere.
    client.SetSource(services::FirebaseRemoteConfig::ShippedDocument().string());
    auto* config = Config();
    UntilAvailable(config);
    EXPECT_TRUE(log.HasDebug("Fetch Completed.")) << ::testing::PrintToString(log.Errors());
}

TEST_F(RemoteConfigFetch, ReadsQueuedWhileTheFetchIsUnderWayAreAllAnswered) {
    // The delay of 0.2 s keeps the fetch open over many frames, so the loop below can queue a read
    // on each of them.
    LoopbackHttpServer server([](const std::string&) { return LoopbackHttpServer::Reply{200, Document, 0.2}; });
    services::FirebaseRemoteConfig::Instance().SetSource(server.Url("/config.json"));
    auto* config = Config();
    int asked = 0, answered = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!config->Available() && std::chrono::steady_clock::now() < end) {
        // Only the server's 45 is counted. A read answered too early with the default 30 would
        // leave `answered` short of `asked`.
        config->GetLongAsync("ad_inter_capping", [&](int64_t v) { answered += v == 45; });
        ++asked;
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The number of frames grows with the number of reads, so the queue empties even if just one
    // read is answered per frame.
    Frames(asked + 3);
    // With a single read the equality below would say little about a queue, so at least two are
    // required.
    EXPECT_GT(asked, 1);
    EXPECT_EQ(answered, asked);
}

TEST_F(RemoteConfigFetch, BeforeTheFetchReadsAnswerTheirBoxedDefaults) {
    services::FirebaseApp::Instance().SetLatency(60);   // Firebase not ready: the fetch has not begun
    auto* config = Config();
    // A second default for the same key is ignored: reads go on giving 30, and no "Add Default"
    // line is logged for 99.
    config->AddDefault("ad_inter_capping", int64_t{99});   // the first registration wins
    config->AddDefault("ratio", 0.5f);
    EXPECT_EQ(config->GetLong("ad_inter_capping"), 30);
    EXPECT_EQ(config->GetLong("rating_location"), 5) << "a 32-bit default read as a long";
    EXPECT_EQ(config->GetBool("use_banner"), true);
    EXPECT_EQ(config->GetBool("rating_location"), false) << "not boxed as a bool";
    // 0.5 is exact in binary, so the float default widens to precisely the same double and can be
    // compared with equality.
    EXPECT_EQ(config->GetDouble("ratio"), 0.5);
    EXPECT_EQ(config->GetDouble("ad_inter_capping"), 0) << "a long is not widened to a double";
    EXPECT_EQ(config->GetString("use_banner"), "true");
    EXPECT_EQ(config->GetString("missing"), "");
    EXPECT_TRUE(log.HasDebug("[FIREBASE-Remote] Get default key=rating_location, value=[5]"));
    EXPECT_TRUE(log.HasDebug("[FIREBASE-Remote] Add Default ad_inter_capping=30"));
    EXPECT_FALSE(log.HasDebug("Add Default ad_inter_capping=99"));
}

TEST_F(RemoteConfigFetch, WithoutFirebaseAsynchronousReadsNeverAnswerAndSyncReadsKeepDefaults) {
    services::FirebaseApp::Instance().SetScriptedStatus(services::DependencyStatus::UnavailableMissing);
    auto* config = Config();
    bool answered = false;
    config->GetBoolAsync("use_banner", [&](bool) { answered = true; });
    // Engine time, real time and some further frames all pass, so an answer from a timer, a worker
    // thread or the frame queue would have had its chance to arrive.
    Seconds(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Frames(5);
    EXPECT_FALSE(answered);
    EXPECT_FALSE(config->Available());
    EXPECT_FALSE(TeskFirebaseCore::Instance()->Available());
    EXPECT_EQ(config->GetLong("ad_inter_capping"), 30);
    // The reads stay unanswered because no fetch was ever begun, not because one failed.
    EXPECT_EQ(services::FirebaseRemoteConfig::Instance().FetchesStarted(), 0u);
    EXPECT_TRUE(log.HasError("[FIREBASE] Could not resolve all Firebase dependencies: UnavailableMissing"));
}

TEST_F(RemoteConfigFetch, AfterTheFetchAReadAnswersOnTheNextFrameAndNewDefaultsAreInForce) {
    auto* config = Config();
    UntilAvailable(config);
    // A default added after the fetch is in force at once, without another fetch.
    config->AddDefault("late_key", int64_t{12});
    EXPECT_EQ(config->GetLong("late_key"), 12);
    bool answered = false;
    config->GetBoolAsync("use_banner", [&](bool) { answered = true; });
    // The value is already known, yet the callback does not run inside the call. Callers can count
    // on the same order as before the fetch: the call returns first, the answer comes on a later
    // frame.
    EXPECT_FALSE(answered);
    Frames(1);
    EXPECT_TRUE(answered);
}

TEST_F(RemoteConfigFetch, StoppingTheGameDuringASlowFetchEndsAtOnceWithoutAnAnswer) {
    // The reply and the timeout are both 20 s, far beyond the 5 s allowed below, so the restart
    // can pass only by breaking off the request instead of waiting for it.
    LoopbackHttpServer server([](const std::string&) { return LoopbackHttpServer::Reply{200, Document, 20}; });
    services::FirebaseRemoteConfig::Instance().SetSource(server.Url("/config.json"));
    services::FirebaseRemoteConfig::Instance().SetTimeout(20);
    Config();
    // The restart has to fall in the middle of a fetch, so frames run until one has started. After
    // 200 rounds, each with a 2 ms sleep, the loop gives up and the assertion below reports it.
    for (int i = 0; i < 200 && services::FirebaseRemoteConfig::Instance().FetchesStarted() == 0; ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(services::FirebaseRemoteConfig::Instance().FetchesStarted(), 1u);
    const auto start = std::chrono::steady_clock::now();
    RestartEngine();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_FALSE(log.HasError("dropped"));
}

TEST_F(RemoteConfigFetch, CloudStorageIsAPlaceholderThatNeverBecomesAvailable) {
    auto* storage = Tesk::CloudStorage::Instance();
    bool ran = false;
    storage->CallOnAvailable([&] { ran = true; });
    storage->Download("saves/slot1", [&](Tesk::CloudStorage::Bytes) { ran = true; });
    Frames(3);
    EXPECT_FALSE(ran);
    // Two requests were made but only one is queued: CallOnAvailable keeps its callback, while
    // Download leaves nothing waiting.
    EXPECT_EQ(storage->Queued(), 1u);
    EXPECT_TRUE(log.HasDebug("[FIREBASE-FCS] Flag FIREBASE & FCS was not set for Firebase Cloud Storage"));
    EXPECT_TRUE(log.HasDebug("[FIREBASE-FCS] Turn on `Use Cloud Storage` in `ApiSettings` first"));
}

namespace {

// The same text is read in each type independently, so a text can be a valid number in one field
// and the fallback (false or 0) in another.
struct ParseCase {
    const char* text;
    bool boolean;
    int64_t whole;
    double number;
};
void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
class RemoteText : public ::testing::TestWithParam<ParseCase> {};

// A point as decimal separator whatever the locale: ',' for the C++ global locale, and the C
// locale of a comma country when the machine has one.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};
class CommaLocale {
public:
    // The locale takes ownership of the facet, so the `new` has no matching delete. `global`
    // returns the locale that was in force, which is kept for the destructor.
    CommaLocale() : before(std::locale::global(std::locale(std::locale::classic(), new CommaDecimals))) {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
            if (std::setlocale(LC_NUMERIC, name)) break;
    }
    ~CommaLocale() {
        std::locale::global(before);
        // LC_NUMERIC was changed separately from the C++ locale, so it is put back separately too.
        // Left alone, it would change how C functions read and write numbers in later tests.
        std::setlocale(LC_NUMERIC, "C");
    }

private:
    std::locale before;
};

}  // namespace

TEST_P(RemoteText, ReadsEachTypeOnItsOwnTheSameInEveryLocale) {
    const ParseCase& c = GetParam();
    // Must stand before the data is parsed, so that a reader depending on either locale would go
    // wrong on "30.5".
    CommaLocale comma;
    const ParseRemoteData data(c.text);
    // The text comes back untouched, blanks included: " 42 " stays as it is although its number
    // reads as 42.
    EXPECT_EQ(data.StringValue(), c.text);
    EXPECT_EQ(data.BooleanValue(), c.boolean);
    EXPECT_EQ(data.LongValue(), c.whole);
    EXPECT_EQ(data.DoubleValue(), c.number);
}

// A whole number must fill the entire text: "30.5" and "1e3" give 0 as a long, not 30 or 1000,
// while the double reads both. Only the word true counts as true, in any of its cases shown here,
// so "1" and "yes" are false. Out of range differs by type: a long stops at its limit, so twenty
// nines give the int64_t maximum, but the double of "1e999" falls back to 0, as "nan" does.
INSTANTIATE_TEST_SUITE_P(
    Texts, RemoteText,
    ::testing::Values(ParseCase{"True", true, 0, 0}, ParseCase{" false ", false, 0, 0}, ParseCase{"yes", false, 0, 0},
                      ParseCase{"1", false, 1, 1}, ParseCase{"30.5", false, 0, 30.5}, ParseCase{" 42 ", false, 42, 42},
                      ParseCase{"+7", false, 7, 7}, ParseCase{"-3", false, -3, -3}, ParseCase{"1e3", false, 0, 1000},
                      ParseCase{"30,5", false, 0, 0}, ParseCase{"", false, 0, 0}, ParseCase{"nan", false, 0, 0},
                      ParseCase{"1e999", false, 0, 0},
                      ParseCase{"99999999999999999999", false, std::numeric_limits<int64_t>::max(), 1e20},
                      ParseCase{"-99999999999999999999", false, std::numeric_limits<int64_t>::min(), -1e20}));

TEST(BoxedText, NumbersAreWrittenWithAPointInEveryLocale) {
    CommaLocale comma;
    EXPECT_EQ(Tesk::TextOf(0.015), "0.015");
    EXPECT_EQ(Tesk::TextOf(0.5f), "0.5");
    // The largest uint64_t, 2^64 - 1. Passing through a signed type would turn it into -1, and
    // passing through a double would lose its last digits.
    EXPECT_EQ(Tesk::TextOf(uint64_t{18446744073709551615u}), "18446744073709551615");
    EXPECT_EQ(Tesk::TextOf(true), "true");
}
