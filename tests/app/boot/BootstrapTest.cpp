// Bootstrap: it registers every remote switch the ads policy, the consent gate and the
// rate prompt read (the prompt's once it is made, 5 s in), with their defaults in force whatever the fetch does, and
// a device listed in "debug_devices" turns full logging on.
#include <fstream>
#include <thread>

#include "TestWorld.h"
#include "ads/RatePopup.h"
#include "app/boot/Bootstrap.h"
#include "app/UserDataProgress.h"
#include "engine/TempFolder.h"
#include "services/DesktopNotifications.h"
#include "services/FirebaseRemoteConfig.h"
#include "tesk/TeskConfig.h"
#include "tesk/remote/RemoteConfig.h"

using Tesk::Bootstrap;
using Tesk::RemoteConfig;

namespace {

// Boots the game against a remote document written to a temporary folder and looks at the switches
// and the logging that result. BootWith writes the document, points the remote config at it, runs
// the bootstrap and then steps frames until the config reports itself available. The identifier of
// the device has to be set before BootWith, because the list of debug devices is compared with it
// during the boot. Logging switches are shared by the whole process, so TearDown puts them back.
class BootstrapStart : public TestWorld {
protected:
    // Also called by hand after RestartEngine, when a test boots a second time.
    void SetUp() override {
        Tesk::UserDataProgress::Bind();
        engine::Platform::SetProfileFolder(folder.Path());
        services::DesktopNotifications::Instance().Record();
    }
    // LogEnable is static and a listed device turns it on, so without the reset it would stay on
    // for the tests that follow.
    void TearDown() override {
        TeskConfig::LogEnable = false;
        engine::Log::SetConsoleEnabled(false, true);
    }
    // Boots against a remote document holding `document` and steps until it has been fetched.
    void BootWith(const std::string& document) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the fetch can read it.
        std::ofstream(folder / "remote.json") << document;
        services::FirebaseRemoteConfig::Instance().SetSource((folder / "remote.json").string());
        Bootstrap::OnBeforeFirstScene();
        // The limit is wall time, so a fetch that never ends cannot hang the run. The loop then
        // just stops without failing, which is why a test that relies on the fetch asserts
        // Available itself.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!RemoteConfig::Instance()->Available() && std::chrono::steady_clock::now() < end) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Frames(5);
    }
    TempFolder folder;
};

}  // namespace

TEST_F(BootstrapStart, EveryRemoteSwitchIsRegisteredWithItsDefaultWhateverTheFetchDoes) {
    // This is not valid JSON, so the fetch fails. The config must still become available, now with
    // its defaults in force.
    BootWith("{ broken");
    Seconds(Bootstrap::ReviewPromptDelay + 0.5f);   // the rate prompt registers its own when it is made
    auto* config = RemoteConfig::Instance();
    ASSERT_TRUE(config->Available());
    const char* keys[] = {"admob_UMP_enable", "ad_test_devices_android", "ad_test_devices_ios", "ad_resume_enable",
                          "ad_resume_from_played_times", "ad_resume_capping", "ad_aoa_openapp_first_install", "ad_aoa_openapp",
                          "ad_aoa_resume", "use_banner", "banner_collapsible_enable", "banner_collapsible_fallback_enable",
                          "banner_collapsible_auto_refresh", "banner_collapsible_reload_interval", "ad_inter_from_played_times",
                          "use_interstitial", "ad_inter_resume", "ad_inter_capping", "ad_inter_after_reward_capping", "ad_log_enable",
                          "ad_test_enable", "rating_popup", "rating_location"};
    // Together with the lookups below this makes the match exact: the 23 names are distinct, so
    // equal sizes and no missing name leave no room for an unlisted switch.
    EXPECT_EQ(config->Defaults().size(), std::size(keys));
    for (const char* key : keys) {
        const auto it = config->Defaults().find(key);
        ASSERT_NE(it, config->Defaults().end()) << key;
        // Defaults differ in type, so they are compared as text: TextOf turns the stored default
        // into the form that GetString returns.
        EXPECT_EQ(config->GetString(key), Tesk::TextOf(it->second)) << key << ": a failed fetch keeps the default";
    }
    EXPECT_TRUE(config->GetBool("admob_UMP_enable"));
    EXPECT_TRUE(config->GetBool("use_banner"));
    EXPECT_EQ(config->GetLong("banner_collapsible_reload_interval"), 30);
    EXPECT_EQ(config->GetLong("rating_location"), 5);
    // The device list has no registered default; it takes effect when the remote document names
    // it.
    EXPECT_FALSE(config->Defaults().contains("debug_devices"));
    EXPECT_TRUE(log.HasError("Fetch faild err="));
}

TEST_F(BootstrapStart, AListedDeviceTurnsFullLoggingOnAndAnUnlistedOneDoesNot) {
    engine::Platform::SetDeviceIdentifier("dev-1");
    BootWith(R"({"debug_devices": "dev-0, dev-1", "ad_inter_capping": "45"})");
    EXPECT_FALSE(TeskConfig::LogEnable) << "no trimming: \" dev-1\" is another device";
    // Shows that the document was fetched and read, so logging stayed off because of the list and
    // not because of a failed fetch. The text "45" is also read as a number.
    EXPECT_EQ(RemoteConfig::Instance()->GetLong("ad_inter_capping"), 45);

    // The second boot needs a fresh engine, so the fixture's setup is repeated and the device
    // identifier is given again before BootWith.
    RestartEngine();
    SetUp();
    engine::Platform::SetDeviceIdentifier("dev-1");
    BootWith(R"({"debug_devices": "dev-0,dev-1"})");
    EXPECT_TRUE(TeskConfig::LogEnable);
    EXPECT_TRUE(log.HasDebug("Turn on full log for this device"));
}

TEST(BootstrapDevices, TheListIsSplitAtCommasAsItIs) {
    EXPECT_TRUE(Bootstrap::ListsDevice("a,b,c", "b"));
    EXPECT_TRUE(Bootstrap::ListsDevice("a", "a"));
    EXPECT_TRUE(Bootstrap::ListsDevice("a,b", "b"));
    EXPECT_FALSE(Bootstrap::ListsDevice("a, b", "b"));
    // Pieces are compared whole, not searched for as substrings: "ab" has the single piece "ab",
    // which is not "a".
    EXPECT_FALSE(Bootstrap::ListsDevice("ab", "a"));
    EXPECT_FALSE(Bootstrap::ListsDevice("a,b", "a,b,c"));
}
