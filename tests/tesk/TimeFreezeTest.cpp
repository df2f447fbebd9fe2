// Game time stands still while any owner holds a freeze, and one owner's release never restarts
// it under another; the loading mask likewise stays up while any owner holds it.
#include "TestWorld.h"
#include "app/overlays/LoadingMask.h"
#include "tesk/TimeFreeze.h"

using Tesk::TimeFreeze;

namespace {

class Freezes : public TestWorld {};

TEST_F(Freezes, OneOwnersReleaseNeverRestartsTimeUnderAnother) {
    TimeFreeze::Freeze(TimeFreeze::Consent);
    TimeFreeze::Freeze(TimeFreeze::Offline);
    TimeFreeze::Freeze(TimeFreeze::Offline);   // the watchdog saw two drops
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(TimeFreeze::Reasons(), "consent x1, offline x2");

    TimeFreeze::Release(TimeFreeze::Consent);
    TimeFreeze::Release(TimeFreeze::Consent);   // released twice: the second changes nothing
    EXPECT_EQ(engine::Time::timeScale(), 0) << "still offline";
    TimeFreeze::Release(TimeFreeze::Offline);
    EXPECT_TRUE(TimeFreeze::Frozen());
    TimeFreeze::Release(TimeFreeze::Offline);
    EXPECT_FALSE(TimeFreeze::Frozen());
    EXPECT_EQ(engine::Time::timeScale(), 1);

    const double before = engine::Time::time();
    Frames(30);
    EXPECT_GT(engine::Time::time(), before) << "the game runs again";
}

TEST_F(Freezes, TheScaleInForceBeforeTheFirstFreezeComesBack) {
    engine::Time::SetTimeScale(2);
    TimeFreeze::Freeze("ad");
    Frames(10);
    EXPECT_EQ(engine::Time::time(), 0);
    TimeFreeze::Release("ad");
    EXPECT_EQ(engine::Time::timeScale(), 2);
}

TEST_F(Freezes, TheMaskStaysUpWhileAnyOwnerHoldsItAndShowsTheNewestText) {
    auto* mask = Tesk::LoadingMask::Instance();
    ASSERT_NE(mask, nullptr);
    const auto consent = mask->Acquire("");
    const auto offline = mask->Acquire("NO INTERNET..");
    const auto ad = mask->Acquire("ADS");
    EXPECT_EQ(mask->contentText->text, "ADS");
    mask->Release(ad);
    EXPECT_TRUE(mask->IsShowing());
    EXPECT_EQ(mask->contentText->text, "NO INTERNET..") << "the holder below says its own again";
    mask->Hide();   // a plain caller that never showed it
    mask->Release(ad);
    EXPECT_TRUE(mask->IsShowing());
    mask->Release(offline);
    mask->Release(consent);
    EXPECT_FALSE(mask->IsShowing());

    mask->Show("ADS");
    const auto other = mask->Acquire("");
    mask->Hide();
    EXPECT_TRUE(mask->IsShowing()) << "Hide takes back only Show's hold";
    mask->Release(other);
    EXPECT_FALSE(mask->IsShowing());
}

}  // namespace
