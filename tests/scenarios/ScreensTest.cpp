// The shipped inn's screens played as a person plays them: the in-game screen's settings button
// opens the settings panel over a dimmed inn, a switch on it is tapped, the back key closes it
// and so does a tap on the dim; a drag that starts on the panel never walks the player, one on the
// world does; an advertisement asked for with none ready says so and grants nothing.
#include "../ScreenTaps.h"
#include "InnScenario.h"
#include "ads/AdsManager.h"
#include "app/overlays/NoticeText.h"
#include "app/sound/SFX.h"
#include "engine/BackKey.h"
#include "engine/Platform.h"
#include "frontend/desktop/PointerInput.h"
#include "game/ui/SettingPanel.h"
#include "game/ui/UICtrl.h"

using namespace engine;
using namespace Halvane::Brumalo;

namespace {

// Portrait size in pixels, given both to the platform and to the pointer input, so a tap or drag
// written as a fraction of it lands on the same spot for both.
constexpr int Width = 540, Height = 960;
const std::string Settings = "UI/SafeArea/Settings";

class Screens : public InnScenario {
protected:
    // The screen size and safe area are set before the inn starts, so its UI comes up already at
    // this size. A failed assertion in here keeps the test body from running, so the tests use ui
    // and panel without checking them again.
    void SetUp() override {
        TestWorld::SetUp();
        Platform::SetScreenSize(Width, Height);
        Platform::SetSafeArea({0, 0, Width, Height});
        StartInn({});
        ui = UICtrl::Instance();
        ASSERT_NE(ui, nullptr);
        panel = ui->Get<SettingPanel>();
        ASSERT_NE(panel, nullptr);
    }
    // The condition is never true, so the world steps for the whole time given; the false that
    // results is expected and dropped.
    void Wait(float seconds) { StepUntil([] { return false; }, seconds); }
    // Shown alone is not enough: the panel must also be the top of the UI's order.
    bool PanelOpen() { return panel->IsShown() && ui->Top() == panel; }
    bool Dimmed() { return screentaps::FindObject("UI/SafeArea/Backdrop")->activeSelf(); }
    // Returns void because the ASSERT macros leave the function with a bare return. The half
    // second lets the panel finish opening before it is checked.
    void Open() {
        ASSERT_TRUE(screentaps::Tap("UI/SafeArea/Ingame/Settings"));
        Wait(0.5f);
        ASSERT_TRUE(PanelOpen());
    }

    UICtrl* ui = nullptr;
    SettingPanel* panel = nullptr;
};

TEST_F(Screens, TheSettingsPanelOpensByATapAndClosesWithTheBackKeyOrATapOnTheDim) {
    EXPECT_TRUE(screentaps::FindObject("UI/SafeArea/Ingame")->activeInHierarchy()) << "the HUD is up from the start";
    EXPECT_FALSE(ui->HasActiving()) << "and never in the order, so back never closes it";
    EXPECT_FALSE(panel->gameObject().activeSelf());

    Open();
    EXPECT_TRUE(Dimmed());
    // The switch has to start on, or the tap below could not be seen to turn it off.
    ASSERT_TRUE(Tesk::SFX::SoundEnable());
    ASSERT_TRUE(screentaps::Tap(Settings + "/Panel/Sound/Switch"));
    EXPECT_FALSE(Tesk::SFX::SoundEnable());
    EXPECT_TRUE(screentaps::FindObject(Settings + "/Panel/Sound/Switch/Off")->activeSelf());
    EXPECT_TRUE(PanelOpen()) << "a tap on the panel leaves it open";

    BackKey::Release();
    Wait(0.5f);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_FALSE(ui->HasActiving());
    EXPECT_FALSE(Dimmed());
    EXPECT_TRUE(screentaps::FindObject("UI/SafeArea/Ingame")->activeInHierarchy()) << "back to the HUD";

    Open();
    // 20 pixels from the left edge at half height, which is 480 of 960.
    EXPECT_TRUE(screentaps::TapAt({20, Height * 0.5f})) << "the dim takes the tap beside the panel";
    Wait(0.5f);
    EXPECT_FALSE(panel->gameObject().activeSelf()) << "the settings panel closes on a tap outside it";

    Open();
    ASSERT_TRUE(screentaps::Tap(Settings + "/Panel/Close"));
    Wait(0.5f);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    // The walk shows that the joystick moves the player again after the panel has closed.
    Walk("a few steps down the hall", player->transform().position() + Vector3{0, 0, 3});
}

TEST_F(Screens, ADragOnThePanelIsNotAWalkButOneOnTheWorldIs) {
    frontend::PointerInput input;
    input.SetScreen(Width, Height);
    Open();
    // Down at y 432 and moved to 288, a drag of 144 pixels up the window, longer than the 96 of
    // the later drag on the world. A stick that stays hidden is therefore not due to a short drag.
    input.PointerDown(0, Width * 0.5f, Height * 0.45f);   // on the panel, window pixels from the top
    input.PointerMove(0, Width * 0.5f, Height * 0.3f);
    input.Apply();
    EXPECT_FALSE(input.Stick().visible);
    input.PointerUp(0, Width * 0.5f, Height * 0.3f);
    BackKey::Release();
    Wait(0.5f);

    input.PointerDown(1, Width * 0.5f, Height * 0.8f);
    // From y 768 to 672: y falls as the finger goes up, and that reads as a positive Vertical.
    input.PointerMove(1, Width * 0.5f, Height * 0.7f);
    input.Apply();
    EXPECT_TRUE(input.Stick().visible);
    EXPECT_GT(player->joystick->Vertical(), 0.5f);
    input.PointerUp(1, Width * 0.5f, Height * 0.7f);
}

TEST_F(Screens, AnAdvertisementAskedForWithNoneReadySaysSoAndGrantsNothing) {
    const uint64_t cash = Tesk::UserData::CurrentCash();
    bool granted = false, closed = false;
    AdsManager::Instance()->ShowRewardVideo("home_gift", [&] { granted = true; }, [&] { closed = true; }, true);
    // Checked without a step in between, so the closed callback has to run before ShowRewardVideo
    // returns.
    EXPECT_FALSE(granted);
    EXPECT_TRUE(closed);
    auto* notice = NoticeText::Instance();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(&notice->gameObject(), screentaps::FindObject("NoticeText")) << "the inn's own notice, kept across scenes";
    EXPECT_EQ(notice->noticeText->text, AdsManager::AdNotAvailable);
    EXPECT_TRUE(notice->noticeText->gameObject().activeInHierarchy());
    Wait(1.2f);
    EXPECT_FALSE(notice->noticeText->gameObject().activeInHierarchy());
    // Read after the wait, so a reward paid late would show too.
    EXPECT_EQ(Tesk::UserData::CurrentCash(), cash);
}

}  // namespace
