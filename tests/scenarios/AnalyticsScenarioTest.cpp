// Remote configuration and analytics in the shipped game, at the binary's edge: a short game
// played headless leaves its session start, its first purchase and its inn level-ups in the
// profile's analytics database with their parameters, `brumalo analytics` lists them, the window's
// start reports the same start, and the game takes its remote configuration from --remote-config
// or BRUMALO_REMOTE_CONFIG, a loopback server here.
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "RunBrumalo.h"
#include "engine/TempFolder.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "services/AnalyticsStore.h"
#include "services/UserMessagingPlatform.h"
#include "services/LoopbackHttpServer.h"

namespace {

using Json = nlohmann::ordered_json;

// One record expected: its kind and name, and its parameters, where "*" stands for any value
// of a parameter that must be there.
struct Expected {
    const char* kind;
    std::string name;
    Json params;
};

bool Matches(const services::AnalyticsRecord& record, const Expected& expected) {
    if (record.kind != expected.kind || record.name != expected.name) return false;
    const Json params = Json::parse(record.params);
    if (params.size() != expected.params.size()) return false;
    for (const auto& [key, value] : expected.params.items())
        if (!params.contains(key) || (value != "*" && params[key] != value)) return false;
    return true;
}

// The expected records appear in this order among the back-end's records (others may lie between).
std::string MissingFrom(const std::vector<services::AnalyticsRecord>& records, const std::vector<Expected>& table) {
    size_t at = 0;
    for (const auto& expected : table) {
        while (at < records.size() && !Matches(records[at], expected)) ++at;
        if (at == records.size()) return expected.name + " " + expected.params.dump();
        ++at;
    }
    return "";
}

std::vector<services::AnalyticsRecord> Of(const std::vector<services::AnalyticsRecord>& records, const std::string& backend,
                                          const std::string& name = "") {
    std::vector<services::AnalyticsRecord> chosen;
    for (const auto& record : records)
        if (record.backend == backend && (name.empty() || record.name == name)) chosen.push_back(record);
    return chosen;
}

}  // namespace

TEST(AnalyticsScenario, AShortGameReportsItsStartFirstPurchaseAndLevelUpsWithTheirParameters) {
    TempFolder profile;
    const auto run = RunBrumalo("sim --minutes 4 --seed 3 --profile '" + profile.Path().string() + "'");
    ASSERT_EQ(run.code, 0) << run.out;
    std::smatch first, level;
    ASSERT_TRUE(std::regex_search(run.out, first, std::regex(R"((\d\d:\d\d) (\S+) (\d+) (\d+) \d+\n)"))) << run.out;
    ASSERT_TRUE(std::regex_search(run.out, level, std::regex(R"(inn level (\d+))"))) << run.out;
    const int levelAtEnd = std::stoi(level[1]);
    ASSERT_GE(levelAtEnd, 2) << "the table needs a level-up within the run";

    const auto contents = services::AnalyticsStore::ReadFile(profile / "analytics.sqlite3", {});
    EXPECT_EQ(contents.sessions, 1);
    const auto firebase = Of(contents.records, "firebase");
    const std::vector<Expected> table{
        {"event", "open_app", Json::object()},
        {"event", "ftue_loading_start", Json::object()},
        {"event", "loading_start", Json::object()},
        {"user_property", "days_played", {{"value", "1"}}},   // 2 s after start, while the logo plays
        {"user_property", "retention_day", {{"value", "0"}}},
        {"event", "loading_end", {{"duration", "*"}}},
        {"event", "enter_homescene", {{"duration", "*"}}},
        {"event", "start_level_1", Json::object()},
        {"event", "level_start", {{"level", "1"}, {"play_times", "0"}, {"restart", "false"}, {"current_gold", "50"}}},
        {"event", "tesk_start_level", {{"id", "1"}, {"level_id", "1"}, {"play_times", "1"}}},
        {"event", "upgrade_purchase", {{"id", first[2].str()}, {"level", first[3].str()}, {"type", "*"}, {"price", first[4].str()}}},
        {"event", "checkpoint_1", {{"level", "1"}, {"timeplayed", "*"}}},
        {"user_property", "level_max", {{"value", "1"}}},
        {"user_property", "level", {{"value", "2"}}},
        {"event", "win_level_1", Json::object()},
        {"event", "tesk_end_level",
         {{"win", "true"}, {"failcount", "0"}, {"id", "1"}, {"level_id", "1"}, {"resume_from_background", "0"}, {"durations", "*"}}},
        {"event", "level_passed", {{"level", "1"}, {"timeplayed", "*"}}},
        {"event", "level_end", {{"level", "1"}, {"resume_from_background", "0"}, {"timeplayed", "*"}, {"win", "true"}}},
        {"event", "start_level_2", Json::object()},
        {"event", "tesk_start_level", {{"id", "2"}, {"level_id", "2"}, {"play_times", "2"}}},
    };
    EXPECT_EQ(MissingFrom(firebase, table), "") << run.out;

    // The first purchase is the first one reported; the checkpoint holds the time really played.
    const auto purchases = Of(contents.records, "firebase", "upgrade_purchase");
    ASSERT_FALSE(purchases.empty());
    EXPECT_EQ(Json::parse(purchases[0].params)["id"], first[2].str());
    const auto checkpoint = Of(contents.records, "firebase", "checkpoint_1");
    const auto passed = Of(contents.records, "firebase", "level_passed");
    ASSERT_EQ(checkpoint.size(), 1u);
    ASSERT_FALSE(passed.empty());
    const std::string played = Json::parse(checkpoint[0].params)["timeplayed"];
    EXPECT_GT(std::stoi(played), 0);
    EXPECT_EQ(played, Json::parse(passed[0].params)["timeplayed"]);
    EXPECT_EQ(passed.size(), static_cast<size_t>(levelAtEnd - 1)) << "one level passed per inn level-up";
    // ByteBrew gets the same purchase, every value as text.
    const auto byteBrew = Of(contents.records, "bytebrew", "upgrade_purchase");
    ASSERT_EQ(byteBrew.size(), purchases.size());
    EXPECT_EQ(byteBrew[0].params, purchases[0].params);

    const auto listed = RunBrumalo("analytics --name upgrade_purchase --last 1 --profile '" + profile.Path().string() + "'");
    EXPECT_EQ(listed.code, 0);
    EXPECT_NE(listed.out.find("in 1 session; the last 1 named \"upgrade_purchase\" (1 shown, oldest first)"), std::string::npos)
        << listed.out;
    EXPECT_NE(listed.out.find(purchases.back().params), std::string::npos) << listed.out;
    const auto injected = RunBrumalo("analytics --name \"x' OR '1'='1\" --profile '" + profile.Path().string() + "'");
    EXPECT_NE(injected.out.find("(0 shown"), std::string::npos) << injected.out;
}

TEST(AnalyticsScenario, TheCommandSaysWhatItListsAndWhenThereIsNothing) {
    TempFolder profile;
    const auto help = RunBrumalo("analytics --help");
    EXPECT_EQ(help.code, 0);
    for (const char* part : {"--last", "--name", "--profile", "sqlite3"}) EXPECT_NE(help.out.find(part), std::string::npos) << part;
    const auto empty = RunBrumalo("analytics --profile '" + profile.Path().string() + "'");
    EXPECT_EQ(empty.code, 0);
    EXPECT_NE(empty.out.find("No analytics in"), std::string::npos) << empty.out;
    std::ofstream(profile / "analytics.sqlite3") << "not a database";
    const auto damaged = RunBrumalo("analytics --profile '" + profile.Path().string() + "'");
    EXPECT_EQ(damaged.code, 4) << damaged.out;
    EXPECT_NE(damaged.out.find("cannot be read as an analytics database"), std::string::npos) << damaged.out;
    const auto usage = RunBrumalo("analytics --last -3");
    EXPECT_EQ(usage.code, 2) << usage.out;
}

TEST(AnalyticsScenario, TheWindowsStartReportsTheSameSessionStart) {
    TempFolder profile;
    // A player who answered the consent form before: a first start waits on it, and so does what
    // the back-ends deliver. Half a minute of play: the back-ends answer their start off the main
    // thread, and a screenshot run of a few game seconds can end before they have.
    {
        engine::Engine world;
        engine::Prefs store(profile.Path() / std::string(engine::Prefs::FileName));
        store.SetInt(services::UserMessagingPlatform::AnswerKey, 1);
    }
    const auto shot = profile / "shot.png";
    const auto run = RunBrumalo("--screenshot '" + shot.string() + "' --seconds 30 --profile '" + profile.Path().string() + "'");
    ASSERT_EQ(run.code, 0) << run.out;
    const auto contents = services::AnalyticsStore::ReadFile(profile / "analytics.sqlite3", {});
    EXPECT_EQ(MissingFrom(Of(contents.records, "firebase"),
                          {{"event", "open_app", Json::object()}, {"event", "loading_start", Json::object()}}),
              "");
    // The window opens on the home screen: the level starts only when play is pressed.
    EXPECT_NE(MissingFrom(Of(contents.records, "firebase"),
                          {{"event", "tesk_start_level", {{"id", "1"}, {"level_id", "1"}, {"play_times", "1"}}}}),
              "");
}

TEST(AnalyticsScenario, TheGameFetchesItsRemoteConfigurationFromTheSourceItIsGiven) {
    TempFolder profile;
    std::ofstream(profile / "device_id") << "dev-42\n";
    LoopbackHttpServer server([](const std::string& path) {
        if (path == "/debug.json") return LoopbackHttpServer::Reply{200, R"({"debug_devices": "other,dev-42"})", 0};
        return LoopbackHttpServer::Reply{500, "down", 0};
    });
    ASSERT_TRUE(server.Listening());
    const std::string game = "--headless --frames 6000 --profile '" + profile.Path().string() + "'";

    const auto failing = RunBrumalo(game + " --remote-config " + server.Url("/config.json"));
    EXPECT_EQ(failing.code, 0) << failing.out;
    const std::string line = "[FIREBASE-Remote] Fetch faild err=" + server.Url("/config.json") +
                             " answered HTTP 500; the registered defaults stay in force\n";
    EXPECT_NE(failing.out.find(line), std::string::npos) << failing.out;
    EXPECT_EQ(failing.out.find("Fetch faild"), failing.out.rfind("Fetch faild")) << "said once";

    setenv("BRUMALO_REMOTE_CONFIG", server.Url("/debug.json").c_str(), 1);   // the child inherits it
    const auto listed = RunBrumalo(game);
    unsetenv("BRUMALO_REMOTE_CONFIG");
    EXPECT_EQ(listed.code, 0) << listed.out;
    EXPECT_NE(listed.out.find("Turn on full log for this device"), std::string::npos) << listed.out;
    EXPECT_EQ(listed.out.find("Fetch faild"), std::string::npos) << listed.out;
}
