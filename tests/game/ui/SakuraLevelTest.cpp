// The sakura level on the shipped screens: awards fly in as icons, one point per icon, beyond a
// burst's worth too; the display follows the total and stops at the table's last level; a level
// reached opens the level-up panel, whose buttons pay as the player chooses, and whose
// advertisement leaves it open when none is watched.
#include <gtest/gtest.h>

#include "../../ads/ScriptedRewardSource.h"
#include "PanelWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/EventDefine.h"
#include "game/progression/SakuraRewardManager.h"
#include "game/ui/LevelSlider.h"
#include "game/ui/LevelUpPanel.h"
#include "game/ui/SakuraCurrencyListener.h"
#include "tesk/EventDispatcher.h"

using namespace Halvane::Brumalo;
using Tesk::UserData;

namespace {

// Build names each object after the part of its template path behind the last slash and puts the
// panels under "UI", so the template "UI/LevelUpPanel" is found at "UI/LevelUpPanel".
const std::string Panel = "UI/LevelUpPanel/Panel";

class SakuraLevel : public PanelWorld {
protected:
    // The base class goes first, since the level table and the screen size must be in place before
    // Build makes the screens and runs their first frame. The payment test calls this again for
    // each case, so both pointers are looked up anew in the scene just built.
    void SetUp() override {
        PanelWorld::SetUp();
        Build({"UI/SakuraDisplay"}, {"UI/LevelUpPanel"});
        awards = World().FindObjectOfType<SakuraRewardManager>();
        display = World().FindObjectOfType<SakuraCurrencyListener>();
        ASSERT_NE(awards, nullptr);
        ASSERT_NE(display, nullptr);
    }
    // An award goes out as an event and leaves the total as it is; the total rises later, as the
    // icons land. SetSakura is the way to change it at once.
    void Award(uint32_t sakura) { Tesk::EventDispatcher::Instance()->Dispatch(EventDefine::RewardSakura{sakura}); }
    // Game seconds until the total reaches `total`; negative when it does not within `limit`.
    double ArrivalOf(uint32_t total, float limit = 10) {
        const double from = engine::Time::time();
        // The total is looked at before a frame is stepped, so one already reached gives 0, and a
        // result is exact to about one frame. The -1 of a timeout fails the callers' check for at
        // least 0; in the icon test it becomes -0.1, far from each expected time.
        while (UserData::CurrentSakura() < total) {
            if (engine::Time::time() - from > limit) return -1;
            Frames(1);
        }
        return engine::Time::time() - from;
    }
    // A new player at level 2 with 12 points, the level's panel open.
    void ReachLevelTwo() {
        // 9 is one short of the second row's threshold of 10, so the first of the three icons
        // brings the level and the other two bring the total to 12. The half second after that
        // gives the panel time to open.
        UserData::SetSakura(9);
        Award(3);
        ASSERT_GE(ArrivalOf(12), 0);
        Wait(0.5f);
        ASSERT_TRUE(Open<LevelUpPanel>());
    }

    SakuraRewardManager* awards = nullptr;
    SakuraCurrencyListener* display = nullptr;
};

TEST_F(SakuraLevel, EachIconAddsOnePointAsItArrivesAndPointsBeyondABurstFollowInTheNext) {
    struct Case {
        uint32_t award;
        // Bursts follow one another, so their times add up: 15 points are a burst of ten, ending
        // at 1.9 s, then one of five taking 1.0 + 4 * 0.1 = 1.4 s, which makes 3.3 s. 25 points
        // end at 5.2 s.
        double lastArrival;   // game seconds after the award
    };
    // Bursts of at most 10 icons, 1.0 s for the first, 0.1 s more per icon; the rest follows.
    for (const Case c : {Case{3, 1.2}, Case{10, 1.9}, Case{15, 1.9 + 1.4}, Case{25, 1.9 + 1.9 + 1.4}}) {
        SCOPED_TRACE(c.award);
        // The cases share one player and the total keeps growing, so each is measured from where
        // the last one ended.
        const uint32_t before = UserData::CurrentSakura();
        Award(c.award);
        // Just short of the 1.0 s at which the first icon lands. Wait adds a frame to the 54 it
        // works out, and the tolerance of 0.05 below takes that in.
        Wait(0.9f);
        EXPECT_EQ(UserData::CurrentSakura(), before) << "no point before its icon arrives";
        const double arrived = ArrivalOf(before + c.award) + 0.9;
        EXPECT_NEAR(arrived, c.lastArrival, 0.05);
        // Longer than the flight of a burst's first icon, so a point given twice or a burst too
        // many would have landed by the check.
        Wait(1.5f);
        EXPECT_EQ(UserData::CurrentSakura(), before + c.award) << "exactly the award, nothing lost, nothing twice";
        EXPECT_EQ(awards->Queued(), 0u);
    }
    // An award of nothing must send no icon: after two seconds the total is still the sum of the
    // four cases, 53.
    Award(0);
    Wait(2);
    EXPECT_EQ(UserData::CurrentSakura(), 3u + 10 + 15 + 25);
}

TEST_F(SakuraLevel, PointsStillOnTheirWayAreSavedUntilTheyLand) {
    Award(5);
    // Half a second is before the first landing, so all five points are still in the air and none
    // is in the total yet.
    Wait(0.5f);
    EXPECT_EQ(UserData::SakuraOnTheWay(), 5u) << "saved with the award";
    ASSERT_GE(ArrivalOf(5), 0);
    EXPECT_EQ(UserData::SakuraOnTheWay(), 0u) << "taken down as each lands";
}

// A game closed while four icons were still flying: the next start flies them in.
class SakuraLeftFlying : public PanelWorld {
protected:
    void SetUp() override {
        PanelWorld::SetUp();
        // Set before Build, because the screens must find the saved points when they start; no
        // award is dispatched in this test.
        UserData::SetSakuraOnTheWay(4);
        Build({"UI/SakuraDisplay"}, {"UI/LevelUpPanel"});
    }
};

TEST_F(SakuraLeftFlying, TheNextStartGivesThePointsThatWereOnTheirWay) {
    // Still zero after Build's first frame: the saved points fly in as icons and are not added at
    // the start. The loop below allows 180 frames, about 3 s, for four icons.
    EXPECT_EQ(UserData::CurrentSakura(), 0u);
    for (int i = 0; i < 180 && UserData::CurrentSakura() < 4; ++i) Frames(1);
    EXPECT_EQ(UserData::CurrentSakura(), 4u);
    EXPECT_EQ(UserData::SakuraOnTheWay(), 0u);
}

TEST_F(SakuraLevel, TheTenthPointOpensTheLevelTwoPanelAndTheRestArriveAfter) {
    const uint64_t cash = UserData::CurrentCash();
    UserData::SetSakura(9);
    Award(3);
    // Stops in the frame the tenth point lands. Icons come 0.1 s apart, so level and cash are read
    // here before the eleventh, and again at 12 points to show that the later ones neither raise
    // the level nor pay again.
    ASSERT_GE(ArrivalOf(10), 0);
    EXPECT_EQ(UserData::CurrentSakuraLevel(), 2u);
    EXPECT_EQ(UserData::CurrentCash(), cash + 100) << "the level's reward, once";
    ASSERT_GE(ArrivalOf(12), 0);
    Wait(0.5f);
    EXPECT_TRUE(Open<LevelUpPanel>());
    EXPECT_EQ(screentaps::FindObject(Panel + "/Badge/Level")->GetComponent<engine::ui::Label>()->text, "2");
    EXPECT_EQ(screentaps::FindObject(Panel + "/Reward/Amount")->GetComponent<engine::ui::Label>()->text, "100");
    EXPECT_EQ(UserData::CurrentSakuraLevel(), 2u);
    EXPECT_EQ(UserData::CurrentCash(), cash + 100);
}

TEST_F(SakuraLevel, TheDisplayShowsTheTotalAgainstTheNextThresholdAndStopsAtTheLastLevel) {
    auto text = [](const char* path) { return screentaps::FindObject(path)->GetComponent<engine::ui::Label>()->text; };
    auto fill = [] { return screentaps::FindObject("UI/Ingame/SakuraDisplay/Bar/Fill")->GetComponent<engine::ui::Image>()->FillAmount(); };
    UserData::SetSakura(5);
    // Read straight after SetSakura with no frame between, so the display has to follow the store
    // within the call. 5 of the 10 points for level 2 fill half the bar.
    EXPECT_FLOAT_EQ(fill(), 0.5f);
    EXPECT_EQ(text("UI/Ingame/SakuraDisplay/Bar/Current"), "5");
    EXPECT_EQ(text("UI/Ingame/SakuraDisplay/Bar/Next"), "10");
    EXPECT_EQ(text("UI/Ingame/SakuraDisplay/Sakura/Level"), "1");

    // One call raises the level by a single row, though 30 is past both thresholds, 10 and 25. The
    // same total is therefore set twice to get to the last row.
    UserData::SetSakura(30);   // level 2
    UserData::SetSakura(30);   // level 3, the table's last
    ASSERT_EQ(UserData::CurrentSakuraLevel(), 3u);
    EXPECT_EQ(text("UI/Ingame/SakuraDisplay/Sakura/Level"), "3");
    EXPECT_FLOAT_EQ(fill(), 1.0f) << "no threshold past the last row: full, not 30 / 0";
    EXPECT_EQ(text("UI/Ingame/SakuraDisplay/Bar/Next"), SakuraCurrencyListener::MaxText);
    Award(4);
    ASSERT_GE(ArrivalOf(34), 0);
    EXPECT_EQ(UserData::CurrentSakuraLevel(), 3u) << "every further point is not a level";
    EXPECT_FLOAT_EQ(fill(), 1.0f);
}

TEST_F(SakuraLevel, ThePanelPaysAsTappedAndAnAdvertisementNotWatchedLeavesItOpen) {
    struct Case {
        const char* name;
        const char* button;
        bool adReady;
        bool adWatched;
        uint64_t paid;    // on top of the level's own reward
        bool staysOpen;
        const char* notice;
    };
    // The level's own 100 is paid while the level is reached, before cash is read, so these
    // amounts come from the button alone: the plain reward of 100, twice that for Gold or a
    // watched ad, nothing for an ad that fails.
    const Case cases[] = {
        {"claim", "Claim", false, false, 100, false, ""},
        {"gold spends nothing", "Gold", false, false, 200, false, ""},
        {"ad watched", "Ads", true, true, 200, false, ""},
        {"ad closed early", "Ads", true, false, 0, true, ""},
        {"no ad ready", "Ads", false, false, 0, true, AdsManager::AdNotAvailable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Level 2 is reached once per player, so each case needs a fresh start. The ad source is
        // installed after SetUp and before the panel's button is tapped.
        RestartEngine();
        SetUp();
        auto& ads = ScriptedRewardSource::Install();
        ads.rewardReady = c.adReady;
        ReachLevelTwo();
        const uint64_t cash = UserData::CurrentCash();
        const uint64_t gems = UserData::CurrentGem();
        ASSERT_TRUE(Tap(Panel + "/" + c.button));
        EXPECT_EQ(Notice(), c.notice);
        // True for the two cases with an ad ready. The others settle at the tap, and no ad is
        // there to finish or skip.
        if (ads.Showing()) {
            EXPECT_EQ(ads.shown, std::vector<std::string>{"levelup"});
            EXPECT_TRUE(Open<LevelUpPanel>()) << "the panel waits for the ad";
            if (c.adWatched) ads.Finish();
            else ads.Skip();
        }
        Wait(0.5f);
        EXPECT_EQ(UserData::CurrentCash(), cash + c.paid);
        EXPECT_EQ(UserData::CurrentGem(), gems);
        EXPECT_EQ(Open<LevelUpPanel>(), c.staysOpen);
        if (c.staysOpen) {
            // The first tap paid 0 in the cases that stay open, so after this one the cash is up
            // by exactly 100.
            ASSERT_TRUE(Tap(Panel + "/Claim")) << "and it still pays its plain reward";
            Wait(0.5f);
            EXPECT_EQ(UserData::CurrentCash(), cash + 100);
            EXPECT_FALSE(Open<LevelUpPanel>());
        }
    }
}

TEST_F(SakuraLevel, TheSliderShowsLevelAndProgressAndOnALevelUpOnlyTheLevel) {
    auto* slider = World().FindObjectOfType<UI::LevelSlider>(true);
    ASSERT_NE(slider, nullptr);
    struct Case {
        double current, finish;
        bool changes;
        float value;
        const char* text;
    };
    // A current value past the finish fills the bar to 1 and no further, while the text keeps the
    // plain numbers: 30 of 25 gives 1.0 and "30/25". A finish of 0 or a negative current value
    // leaves both bar and text alone.
    for (const Case c : {Case{5, 10, true, 0.5f, "5/10"}, Case{30, 25, true, 1.0f, "30/25"}, Case{3, 0, false, 0, ""},
                         Case{-1, 1, false, 0, ""}, Case{7.5, 10, true, 0.75f, "7.5/10"}}) {
        SCOPED_TRACE(c.text);
        // Neither 0.25 nor "kept" is a result of any case, so a call that changes nothing can be
        // told from one that writes zero or an empty text.
        slider->progessLevel->SetFillAmount(0.25f);
        slider->textProgess->SetText("kept");
        slider->SetProgessLevel(c.current, c.finish);
        EXPECT_FLOAT_EQ(slider->progessLevel->FillAmount(), c.changes ? c.value : 0.25f);
        EXPECT_EQ(slider->textProgess->text, c.changes ? c.text : "kept");
    }
    slider->SetLevelInfo(1, 5, 10);
    EXPECT_EQ(slider->Text()->text, "Level 1");
    // LevelUp takes the level from the store, which is still 1 as this test gives no points, and
    // leaves the progress text of SetLevelInfo standing.
    slider->LevelUp();
    EXPECT_EQ(slider->Text()->text, "Level 1") << "the store's level";
    EXPECT_EQ(slider->textProgess->text, "5/10");
}

}  // namespace
