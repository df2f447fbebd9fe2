// The shipped inn's home screen played by taps: a new game waits on it until play is pressed; the
// settings pop-up's switches hold across a restart of the game; the skin shop unlocks a skin by
// taps, dresses the player in it and saves the typed name (an empty field keeps the old one).
#include <unistd.h>

#include <filesystem>

#include "../ScreenTaps.h"
#include "../ScriptedAdsSource.h"
#include "InnScenario.h"
#include "ads/AdsManager.h"
#include "app/sound/SFX.h"
#include "engine/BackKey.h"
#include "engine/Platform.h"
#include "engine/Shape.h"
#include "engine/ui/InputField.h"
#include "game/guests/Customer.h"
#include "app/overlays/NoticeText.h"
#include "game/ui/HomePanel.h"
#include "game/ui/NavigationBar.h"
#include "game/ui/SettingPopup.h"
#include "game/ui/ShopSkinPanel.h"
#include "game/ui/UICtrl.h"
#include "game/player/PlayerSkin.h"

using namespace engine;
using namespace Halvane::Brumalo;

namespace {

// The screen size, safe area and object path prefixes here serve every test below. Each test opens
// the inn with OpenOnHome, acts through taps on those paths, and checks both what the widgets show
// and what the saved user data holds. OpenOnHome must come before the first tap, because it loads
// the scene and fills `player` and `ui`. It is kept apart from SetUp so that a test can choose
// where preferences live in between.
constexpr int Width = 540, Height = 960;
const std::string Home = "UI/SafeArea/Home", Popup = "UI/SafeArea/SettingPopup", Shop = "UI/SafeArea/SkinShop";

class HomeScreens : public InnScenario {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Platform::SetScreenSize(Width, Height);
        Platform::SetSafeArea({0, 0, Width, Height});
    }
    // The inn loaded as a new game opens it: on the home screen, play not pressed.
    void OpenOnHome() {
        // Progress is bound before the inventory is asked for, since that call seeds a first start
        // with its cash, and the scene loads last, over data that is ready. The pointers are
        // looked up on each call because the restart test opens the inn twice.
        Tesk::UserDataProgress::Bind();
        Tesk::UserData::Inventory();
        SceneFile::LoadScene("Inn");
        Frames(1);
        player = World().FindObjectOfType<PlayerInputCtrl>();
        ui = UICtrl::Instance();
    }
    // The condition is never true, so the whole time is stepped through; the result says nothing
    // and is dropped.
    void Wait(float seconds) { StepUntil([] { return false; }, seconds); }
    // A missed tap is a fatal failure that leaves only this helper; the body of the calling test
    // carries on after it. The half second gives the screen time to react before anything is
    // checked.
    void TapAndSettle(const std::string& path) {
        ASSERT_TRUE(screentaps::Tap(path)) << path;
        Wait(0.5f);
    }
    size_t Guests() { return World().FindObjectsOfType<Customer>().size(); }

    UICtrl* ui = nullptr;
};

TEST_F(HomeScreens, ANewGameWaitsOnTheHomeScreenUntilPlayIsPressed) {
    OpenOnHome();
    EXPECT_TRUE(screentaps::FindObject(Home + "/Play")->activeInHierarchy());
    EXPECT_EQ(screentaps::FindObject("UI/SafeArea/Ingame/Cash/Amount")->GetComponent<ui::Label>()->text, "50");
    // Time has to pass here, or the absence of guests would prove nothing.
    Wait(5);
    EXPECT_EQ(Guests(), 0u) << "the inn does not work before play";
    EXPECT_FALSE(player->Moveable());

    TapAndSettle(Home + "/Play");
    EXPECT_FALSE(screentaps::FindObject(Home + "/Play")->activeSelf()) << "the play button goes";
    EXPECT_TRUE(screentaps::FindObject(Home)->activeSelf()) << "the home screen stays open";
    EXPECT_TRUE(StepUntil([&] { return Guests() > 0; }, 10)) << "the reception calls guests";
    // Walking three metres along z shows that the player, held a moment ago, can now be moved.
    Walk("a few steps once play began", player->transform().position() + Vector3{0, 0, 3});
}

TEST_F(HomeScreens, TheSettingsSwitchesHoldAcrossARestartOfTheGame) {
    // The process id keeps test runs going on side by side out of each other's folder. Clearing it
    // first makes run 0 start from the default switches, even if an earlier process with the same
    // id left files behind.
    const auto folder = std::filesystem::temp_directory_path() / ("brumalo-home-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first run" : "after a restart");
        // The comma puts both calls under the `if`. Run 0 skips them because the test framework
        // has already called SetUp for it.
        if (run > 0) RestartEngine(), SetUp();
        // Opened after SetUp and before the inn loads, so that the second run reads what the first
        // one saved in the same folder.
        Prefs::OpenProfile(folder);
        OpenOnHome();
        TapAndSettle(Home + "/Menu/Settings");
        auto* popup = ui->Get<UI::SettingPopup>();
        ASSERT_TRUE(popup->IsShown());
        auto* music = screentaps::FindObject(Popup + "/Panel/Music/Switch")->GetComponent<ui::Image>();
        auto* mark = screentaps::FindObject(Popup + "/Panel/Music/Switch/Off");
        if (run == 0) {
            EXPECT_TRUE(Tesk::SFX::MusicEnable());
            EXPECT_EQ(music->sprite, "Round") << "picture 0 while on";
            TapAndSettle(Popup + "/Panel/Music/Switch");
            const auto lines = Sounds();
            // Only the last three lines are searched: the tap may log a click of its own around
            // the pause, while an older pause must not count.
            EXPECT_NE(std::find(lines.end() - 3, lines.end(), "Pause Music"), lines.end()) << "the music stops at once";
            // Counted before the vibration tap, so the equality below covers both that tap and the
            // sound tap after it.
            const size_t ticks = Vibrations().size();
            TapAndSettle(Popup + "/Panel/Vibration/Switch");
            TapAndSettle(Popup + "/Panel/Sound/Switch");
            EXPECT_EQ(Vibrations().size(), ticks) << "no tick once vibration is off (its own tap switches first)";
            // Sound is off at this point. The next tap adds two lines and the one after it none,
            // hence the + 2.
            const size_t sounds = Sounds().size();
            TapAndSettle(Popup + "/Panel/Sound/Switch");   // on again: this tap's click is heard
            TapAndSettle(Popup + "/Panel/Sound/Switch");   // off: silent
            EXPECT_EQ(Sounds().size(), sounds + 2) << "one click (the channel stopped, the click played)";
            // Four taps on sound leave it on, while one each on music and vibration leave those
            // off. These are the three values the second run expects.
            TapAndSettle(Popup + "/Panel/Sound/Switch");   // on, for the restart
            EXPECT_TRUE(mark->activeSelf()) << "the off mark shows";
            EXPECT_EQ(music->sprite, "Rounded");
        } else {
            EXPECT_FALSE(Tesk::SFX::MusicEnable());
            EXPECT_FALSE(Tesk::SFX::VibrateEnable());
            EXPECT_TRUE(Tesk::SFX::SoundEnable());
            EXPECT_EQ(music->sprite, "Rounded") << "the pop-up opens showing music off";
            TapAndSettle(Popup + "/Panel/Music/Switch");
            EXPECT_TRUE(Tesk::SFX::MusicEnable());
            EXPECT_EQ(music->sprite, "Round");
            EXPECT_FALSE(mark->activeSelf());
        }
        TapAndSettle(Popup + "/Panel/Confirm");
        EXPECT_FALSE(popup->gameObject().activeSelf()) << "confirm only closes it";
        TapAndSettle(Home + "/Menu/Settings");
        BackKey::Release();
        Wait(0.5f);
        EXPECT_FALSE(popup->gameObject().activeSelf()) << "and so does the back key";
    }
    // Preferences leave the folder before it is deleted, so nothing is saved into it afterwards.
    Prefs::UseInMemory();
    std::filesystem::remove_all(folder);
}

TEST_F(HomeScreens, TheSkinShopUnlocksASkinByTapsDressesThePlayerAndSavesTheTypedName) {
    OpenOnHome();
    TapAndSettle(Home + "/Menu/Skins");
    auto* shop = ui->Get<UI::ShopSkinPanel>();
    ASSERT_TRUE(shop->IsShown());
    ASSERT_GE(shop->Entries().size(), 6u);
    // Reads the label afresh on each call, so the same check works before and after a tap.
    auto status = [&](const std::string& id) {
        return screentaps::FindObject(Shop + "/Panel/Grid/" + id + "/Status/Label")->GetComponent<ui::Label>()->text;
    };
    EXPECT_EQ(status("skin_0"), "Selected");
    EXPECT_EQ(status("skin_1"), "0/3 Ads");
    // Two of the three needed: the count moves from 0/3 to 2/3, and the skin worn must not change
    // yet.
    TapAndSettle(Shop + "/Panel/Grid/skin_1");
    TapAndSettle(Shop + "/Panel/Grid/skin_1");
    EXPECT_EQ(status("skin_1"), "2/3 Ads");
    EXPECT_EQ(Tesk::UserData::SkinUsingID(), "skin_0");
    TapAndSettle(Shop + "/Panel/Grid/skin_4");   // a gem skin: only the lock
    EXPECT_FALSE(Tesk::UserData::OwnerSkin("skin_4"));
    // The third tap both unlocks the skin and puts it on; no separate tap to select it is needed.
    TapAndSettle(Shop + "/Panel/Grid/skin_1");
    EXPECT_TRUE(Tesk::UserData::OwnerSkin("skin_1"));
    EXPECT_EQ(Tesk::UserData::SkinUsingID(), "skin_1");
    EXPECT_EQ(status("skin_1"), "Selected");
    EXPECT_EQ(status("skin_0"), "Use");
    auto* skin = player->GetComponent<PlayerSkin>();
    EXPECT_EQ(skin->wornSkin, "skin_1");
    EXPECT_EQ(skin->look->gameObject().name, "Skin_1") << "the player's model in the inn changed";

    auto* field = screentaps::FindObject(Shop + "/Panel/Name/Field")->GetComponent<ui::InputField>();
    EXPECT_EQ(field->Text(), "Player");
    ASSERT_TRUE(screentaps::Tap(Shop + "/Panel/Name/Field"));
    // "Player" has six letters, so six backspaces empty the field.
    for (int i = 0; i < 6; ++i) field->Backspace();
    field->Type("Hana");
    TapAndSettle(Shop + "/Panel/Name/Save");
    EXPECT_EQ(Tesk::UserData::PlayerName(), "Hana") << "what was typed, not the button's text";
    EXPECT_EQ(skin->nameTag->text, "Hana");
    ASSERT_TRUE(screentaps::Tap(Shop + "/Panel/Name/Field"));
    // "Hana" has only four letters, so the last two backspaces meet an empty field.
    for (int i = 0; i < 6; ++i) field->Backspace();
    TapAndSettle(Shop + "/Panel/Name/Save");
    EXPECT_EQ(Tesk::UserData::PlayerName(), "Hana") << "an empty field keeps the name";
    EXPECT_EQ(field->Text(), "Hana");

    TapAndSettle(Shop + "/Panel/Exit");
    EXPECT_FALSE(shop->gameObject().activeSelf());
    EXPECT_FALSE(ui->HasActiving());
}

TEST_F(HomeScreens, TheSelectionBarOnlyMarksItsButtonsAndTheGiftGrantsNothingWithoutAnAd) {
    OpenOnHome();
    const uint64_t cash = Tesk::UserData::CurrentCash();
    TapAndSettle(Home + "/Menu/Gift");
    EXPECT_EQ(Tesk::UserData::CurrentCash(), cash) << "no ad ready: nothing granted";
    auto* bar = World().FindObjectOfType<UI::NavigationBar>();
    TapAndSettle(Home + "/NavigationBar/Map");
    EXPECT_EQ(bar->indexBtnSelected, 1);
    EXPECT_EQ(NoticeText::Instance()->noticeText->text, "Coming soon!");
    TapAndSettle(Home + "/NavigationBar/Events");
    // The capital S tells this notice from the Map button's, so a text left over from the earlier
    // tap cannot pass.
    EXPECT_EQ(NoticeText::Instance()->noticeText->text, "Coming Soon!");
    EXPECT_EQ(bar->indexBtnSelected, 1) << "an unavailable button keeps the selection";
    // A second tap on the selected button clears the selection, which is shown as -1.
    TapAndSettle(Home + "/NavigationBar/Map");
    EXPECT_EQ(bar->indexBtnSelected, -1);
}

// Keeps one flag per cash event, so a single comparison checks both how many events came and
// whether each asked for counting.
struct CashHeard {
    std::vector<bool> counting;
    void OnCash(const Tesk::UserData::OnCashChanged& e) { counting.push_back(e.showCounting); }
};

TEST_F(HomeScreens, EveryRewardedGiftPaysExactlyAHundredCountedAndAFailedOneNothing) {
    OpenOnHome();
    auto made = std::make_unique<testads::ScriptedSource>();
    // Taken before the move hands ownership to the manager; the test still needs it to fire the
    // callbacks.
    auto* ads = made.get();
    AdsManager::Instance()->SetSource(std::move(made));
    CashHeard heard;
    // Added after the inn has opened, so cash events from loading are not recorded. `heard` is a
    // local, so it has to be removed again before the test ends.
    Tesk::EventDispatcher::Instance()->AddListener(&heard, &CashHeard::OnCash);
    const uint64_t cash = Tesk::UserData::CurrentCash();
    for (int gift = 1; gift <= 3; ++gift) {   // as often as the player likes
        TapAndSettle(Home + "/Menu/Gift");
        ASSERT_TRUE(ads->earned);
        // The test plays the ad's part: the reward is reported first, then the closing. After the
        // third gift the cash stands 300 above the start.
        ads->earned();
        if (ads->closed) ads->closed();
        EXPECT_EQ(Tesk::UserData::CurrentCash(), cash + 100u * gift);
    }
    EXPECT_EQ(heard.counting, (std::vector<bool>{true, true, true})) << "with the counting animation";
    TapAndSettle(Home + "/Menu/Gift");
    if (ads->closed) ads->closed();   // closed without the reward earned
    EXPECT_EQ(Tesk::UserData::CurrentCash(), cash + 300);
    EXPECT_EQ(ads->shown.back(), UI::HomePanel::GiftPlacement);
    Tesk::EventDispatcher::Instance()->RemoveListener(&heard, &CashHeard::OnCash);
}

}  // namespace
