// Boosters as the shipped templates make them: placed by the map's lanes and bands, locked until
// the offers open, back after their cool-down, opened by standing still on them, bought with cash
// or an advertisement through the offer panel, the ride timed by the clock on the in-game screen.
#include <gtest/gtest.h>

#include "../../ads/ScriptedRewardSource.h"
#include "../ui/PanelWorld.h"
#include "app/ObjectData.h"
#include "engine/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "game/catalogue/CatalogueBuilders.h"
#include "game/EventDefine.h"
#include "game/progression/BoosterCollectable.h"
#include "game/progression/BoosterCollector.h"
#include "game/progression/BoosterCtrl.h"
#include "game/ui/BoosterClock.h"
#include "game/ui/IngamePanel.h"
#include "game/ui/OfferPanel.h"
#include "game/player/PlayerInputCtrl.h"
#include "tesk/EventDispatcher.h"

using namespace Halvane::Brumalo;
using engine::Vector3;
using Tesk::UserData;

namespace {

// Common path of the offer panel's buttons; the tests append /Pay, /Ads or /Close to tap one.
const std::string Offer = "UI/OfferPanel/Panel";

class Boosters : public PanelWorld {
protected:
    // Builds the scene from JSON, so references between objects are given as names and paths such
    // as Boosters/Money and must match the names in the same array. Game start is sent after the
    // pointers are fetched, and the offers stay closed until a test opens them.
    void SetUp() override {
        PanelWorld::SetUp();
        // Overrides a few fields of the shared template. Type 0 is the money booster and 1 the
        // transport one, and useTimeM is in minutes: 2 gives the 120 s the clock shows.
        auto booster = [](const char* name, int type, float x) {
            return Json{{"template", "Templates/Booster"}, {"name", name}, {"position", {x, 0, -30}},
                        {"overrides", {{"BoosterCollectable", {{"boosterType", type}, {"useTimeM", 2}, {"titlePopup", name}}}}}};
        };
        // The expected numbers below come from here: speed 2 with a 50 percent bonus gives 3, the
        // same 50 is the ride's price, a booster lies for 30 s and returns after 20 s, and an
        // offer needs 1 s of standing.
        Json world = Json::array({
            Json{{"name", "Joystick"}, {"components", Json::array({Json{{"type", "FloatingJoystick"}}})}},
            Json{{"name", "Player"}, {"tag", "Player"}, {"position", {0, 0, 0}},
                 {"components", Json::array({Json{{"type", "Body"}},
                                             Json{{"type", "BoxCollider"}, {"center", {0, 0.9, 0}}, {"size", {1, 1.8, 1}}, {"isTrigger", true}},
                                             Json{{"type", "PlayerInputCtrl"}, {"joystick", "Joystick"}, {"moveSpeed", 2}},
                                             Json{{"type", "BoosterCollector"}, {"interactTime", 1}}})}},
            Json{{"name", "Boosters"}, {"children", Json::array({booster("Money", 0, 10), booster("Transport", 1, 20)})}},
            Json{{"name", "Area3"}, {"active", false}},
            Json{{"name", "BoosterCtrl"},
                 {"components", Json::array({Json{{"type", "BoosterCtrl"}, {"boosterMoneyCollectable", "Boosters/Money"},
                                                  {"boosterTransportCollectable", "Boosters/Transport"}, {"area3", "Area3"},
                                                  {"coolDownTimeS", 20}, {"showTimeS", 30}, {"bonusSpeedPercentage", 50}}})}}});
        Build({"UI/BoosterClock"}, {"UI/OfferPanel"}, world);
        auto* ingame = screentaps::FindObject("UI/Ingame");
        clock = World().FindObjectOfType<BoosterClock>(true);
        // The in-game panel is added by hand and must be given the clock, since the ride is timed
        // through it.
        panel = ingame->AddComponent<IngamePanel>();
        panel->boosterClock = clock;
        ctrl = World().FindObjectOfType<BoosterCtrl>();
        player = World().FindObjectOfType<PlayerInputCtrl>();
        money = SceneNow().Find("Boosters/Money")->GetComponent<BoosterCollectable>();
        transport = SceneNow().Find("Boosters/Transport")->GetComponent<BoosterCollectable>();
        Tesk::EventDispatcher::Instance()->Dispatch<EventDefine::OnStartGame>();
        Frames(1);
    }
    // Until this event neither booster shows, even when one is ordered directly.
    void OpenOffers() { Tesk::EventDispatcher::Instance()->Dispatch<EventDefine::OpenBoosterOffer>(); }
    bool Shown(BoosterCollectable* b) { return b->gameObject().activeSelf(); }
    // The player put on the booster (or anywhere), standing still, for `seconds`.
    void StandOn(BoosterCollectable* b, float seconds = 1.5f) { StandAt(b->transform().position(), seconds); }
    // Moves the player in one jump and then lets time pass without stick input, so the whole wait
    // counts as standing still. StandOn's default of 1.5 s is past the 1 s an offer needs, while
    // 0.5 s falls short.
    void StandAt(Vector3 at, float seconds) {
        player->transform().SetPosition(at);
        Wait(seconds);
    }

    BoosterCtrl* ctrl = nullptr;
    BoosterCollectable *money = nullptr, *transport = nullptr;
    PlayerInputCtrl* player = nullptr;
    BoosterClock* clock = nullptr;
    IngamePanel* panel = nullptr;
};

TEST_F(Boosters, ABoosterIsPlacedOnItsLaneAheadOrBehindThePlayerOutsideTheBandsAndApartFromTheOther) {
    struct Case {
        const char* name;
        Vector3 player;
        bool isMoney;
        // Where the other booster already lies. For the transport, -18 is 2 m from the spot at -16
        // and pushes it to -25, while -19.5 is 3.5 m away and leaves it. The money booster keeps a
        // wider gap of 4.
        float otherZ;
        bool area3;
        Vector3 at;
    };
    // The northern rows work the same way. From z = 20, 5 ahead is 25, so it turns to 15 and is
    // then moved to the band's end at 18.5. From z = 12, 17 is moved to 18.5, which is 2.5 from
    // the other at 16, so it goes to the low end, 9.5.
    const Case cases[] = {
        // -9 reaches -13, so -19, inside [-25, -16): -16, closer than 4 to -17 above -20.5: -25.
        {"south, turned, banded, apart", {-10, 0, -14}, true, -17, false, {-6.9f, 0, -25}},
        {"south, ahead, out of the band", {-5, 0, -30}, true, 0, false, {-6.9f, 0, -16}},
        {"south, the transport's gap of 3", {-5, 0, -30}, false, -18, false, {-6.9f, 0, -25}},
        {"south, clear of the transport's gap", {-5, 0, -30}, false, -19.5f, false, {-6.9f, 0, -16}},
        {"west of the split without area 3", {-20, 0, -30}, true, 0, false, {-6.9f, 0, -16}},
        {"west of the split with area 3", {-20, 0, -30}, true, 0, true, {-21.85f, 0, -16}},
        {"north, ahead", {-5, 0, 0}, true, -30, false, {-6.9f, 0, 5}},
        {"north, turned then banded", {-5, 0, 20}, true, -30, false, {-6.9f, 0, 18.5f}},
        {"north, apart from a low other", {-5, 0, 0}, true, 6, false, {-6.9f, 0, 18.5f}},
        {"north, banded, apart from a high other", {-5, 0, 12}, true, 16, false, {-6.9f, 0, 9.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->transform().SetPosition(c.player);
        // Area 3 decides the lane for a player in the west: x = -21.85 while it is active,
        // otherwise the lane at -6.9 that the other rows use.
        screentaps::FindObject("Area3")->SetActive(c.area3);
        (c.isMoney ? ctrl->transportBoosterPos : ctrl->moneyBoosterPos) = {0, 0, c.otherZ};
        // Each kind is measured against the stored position of the other, hence the swap above.
        // The 5 is the distance ahead: from -30 it gives -25, which belongs to the band, so the
        // result is -16.
        const Vector3 at = ctrl->FindPositionToShowBooster(5, c.isMoney);
        EXPECT_FLOAT_EQ(at.x, c.at.x);
        EXPECT_FLOAT_EQ(at.z, c.at.z);
        EXPECT_FLOAT_EQ(at.y, 0);
    }
}

TEST_F(Boosters, NoneShowsBeforeTheOffersOpenThenBothAndEachComesBackAfterItsCoolDown) {
    Tesk::EventDispatcher::Instance()->Dispatch(EventDefine::OrderToCallShowBoosterOffer{BoosterType::Money});
    // Longer than the 20 s cool-down, so time alone does not bring a booster out either.
    Wait(25);
    EXPECT_FALSE(Shown(money));
    EXPECT_FALSE(Shown(transport));

    player->transform().SetPosition({-5, 0, -30});
    OpenOffers();
    EXPECT_TRUE(Shown(money));
    EXPECT_TRUE(Shown(transport));
    EXPECT_EQ(money->value, 0u) << "the most expensive owned level: nothing owned costs";
    // The transport's value is the bonus percentage from the scene, unlike the money booster's,
    // which follows what the player owns.
    EXPECT_EQ(transport->value, 50u);
    Wait(29);
    EXPECT_TRUE(Shown(money));
    Wait(2);
    EXPECT_FALSE(Shown(money)) << "gone after its 30 s on the floor";
    EXPECT_FALSE(Shown(transport));
    // Now 29 + 2 + 17 = 48 s after opening, 18 s into the cool-down that began at 30 s. The next
    // wait ends at 50 s, when the 20 s are up.
    Wait(17);
    EXPECT_FALSE(Shown(money));
    Wait(2);
    EXPECT_TRUE(Shown(money)) << "back 20 s after it went";
    EXPECT_TRUE(Shown(transport));
}

TEST_F(Boosters, StandingStillOnOneOpensItsOfferOnceUntilThePlayerStepsOffAndBack) {
    OpenOffers();
    StandOn(transport, 0.5f);
    EXPECT_FALSE(Open<OfferPanel>()) << "a second of standing still first";
    // Adds to the half second already stood, making 1.5 s without a break.
    Wait(1);
    ASSERT_TRUE(Open<OfferPanel>());
    EXPECT_TRUE(Ui().Get<OfferPanel>()->IsForBooster(transport));
    ASSERT_TRUE(Tap(Offer + "/Close"));
    Wait(3);
    EXPECT_FALSE(Open<OfferPanel>()) << "standing on, it does not open again";
    EXPECT_TRUE(Shown(transport)) << "closing leaves the booster on the floor";
    // Leaving the booster is what arms it again; the 3 s of waiting above are three times the
    // needed second and do not.
    StandAt({0, 0, 10}, 0.5f);
    StandOn(transport, 1.5f);
    EXPECT_TRUE(Open<OfferPanel>()) << "off and back on: again";
}

TEST_F(Boosters, PayingForAMoneyBoosterCostsWhatItGivesAndShortCashSaysSo) {
    auto inventory = UserData::Inventory();
    // The catalogue price and the owned room are in place before the offers open, because the
    // booster's value is expected right after that. The room's dearer price, 800, becomes the
    // value.
    GameData::Instance()->objectsData = {CatalogueBuilders::Object("room_1_1", ObjectType::Room, {0, 800})};
    inventory.SaveItem({"room_1_1", ObjectType::Room, 2, 1}, false);
    inventory.Save();
    OpenOffers();
    ASSERT_EQ(money->value, 800u);
    // The short amount has to come first: a refused purchase leaves the booster on the floor for
    // the second round, while a paid one removes it.
    for (const uint64_t cash : {500u, 1000u}) {
        SCOPED_TRACE(cash);
        UserData::SetCash(cash, false);
        // Steps off first, or the second round would find the booster still waiting for the player
        // to leave.
        StandAt({0, 0, 10}, 0.2f);
        StandOn(money);
        ASSERT_TRUE(Open<OfferPanel>());
        ASSERT_TRUE(Tap(Offer + "/Pay"));
        Wait(0.5f);
        EXPECT_FALSE(Open<OfferPanel>());
        // Unchanged in both rounds: 500 because nothing is bought, 1000 because the 800 paid comes
        // back as the 800 given.
        EXPECT_EQ(UserData::CurrentCash(), cash);
        EXPECT_EQ(Notice(), cash < 800 ? OfferPanel::MoneyNotEnough : "");
        EXPECT_EQ(Shown(money), cash < 800) << "bought, it goes";
    }
}

TEST_F(Boosters, ARideOfFiftyPercentForTwoMinutesIsTimedByTheClockAndASecondAddsToIt) {
    // Enough for exactly two rides at 50 each, the second of which is bought further down.
    UserData::SetCash(100, false);
    OpenOffers();
    StandOn(transport);
    ASSERT_TRUE(Tap(Offer + "/Pay"));
    EXPECT_EQ(UserData::CurrentCash(), 50u) << "the ride costs its percentage in cash";
    EXPECT_FLOAT_EQ(player->moveSpeed, 3.0f) << "1.5 times the speed of 2";
    EXPECT_TRUE(clock->gameObject().activeInHierarchy());
    EXPECT_FLOAT_EQ(clock->usingTime, 120);
    auto* ring = clock->timeImage.Get();
    Wait(60);
    // 60 of 120 s have passed, so the ring stands at half.
    EXPECT_NEAR(ring->FillAmount(), 0.5f, 0.02f);

    Wait(21);   // the booster's cool-down ends and it is back on the floor
    ASSERT_TRUE(Shown(transport));
    StandAt({0, 0, 10}, 0.2f);
    StandOn(transport);
    ASSERT_TRUE(Tap(Offer + "/Pay"));
    EXPECT_FLOAT_EQ(clock->usingTime, 240);
    // 82.7 is the time since the first purchase: 60 + 21 + 0.2 + 1.5 s. That leaves 37.3 s, and
    // the second ride's 120 make 157.3. The tolerance takes up the odd frame.
    EXPECT_NEAR(clock->remainTime, 120 - 82.7f + 120, 0.5f);
    EXPECT_FLOAT_EQ(player->moveSpeed, 3.0f) << "the bonus does not stack";
    // Checks one second before the end and, after the next wait, one second past it, so the bonus
    // must last for both rides and then stop.
    Wait(clock->remainTime - 1);
    EXPECT_FLOAT_EQ(player->moveSpeed, 3.0f);
    Wait(2);
    EXPECT_FLOAT_EQ(player->moveSpeed, 2.0f);
    EXPECT_FALSE(clock->gameObject().activeInHierarchy()) << "the clock hides when the ride ends";
}

TEST_F(Boosters, AnAdvertisementWatchedGivesTheBoosterAndNoneReadySaysSoAndClosesThePanel) {
    auto& ads = ScriptedRewardSource::Install();
    OpenOffers();
    // Without an advertisement the booster stays on the floor, which lets the second half of the
    // test use the same one after stepping off and on.
    ads.rewardReady = false;
    StandOn(transport);
    ASSERT_TRUE(Tap(Offer + "/Ads"));
    EXPECT_EQ(Notice(), AdsManager::AdNotAvailable);
    Wait(0.5f);
    EXPECT_FALSE(Open<OfferPanel>());
    EXPECT_TRUE(Shown(transport));

    ads.rewardReady = true;
    StandAt({0, 0, 10}, 0.2f);
    StandOn(transport);
    ASSERT_TRUE(Tap(Offer + "/Ads"));
    // A single entry also shows that the earlier tap, with none ready, started no advertisement.
    EXPECT_EQ(ads.shown, std::vector<std::string>{"offer"});
    // The booster is collected after the advertisement has been played to its end, so the results
    // are checked below this call.
    ads.Finish();
    Wait(0.5f);
    EXPECT_FALSE(Open<OfferPanel>());
    EXPECT_FALSE(Shown(transport));
    EXPECT_FLOAT_EQ(player->moveSpeed, 3.0f) << "free, with the ad";
}

}  // namespace
