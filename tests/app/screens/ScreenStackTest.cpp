// The screen stack's rules as a player meets them: what each show, hide and back leaves open and
// shown, the backdrop behind the screens, busy while the backdrop animates, and the mends.
#include <functional>
#include <vector>

#include "ScreenStackTestWorld.h"
#include "engine/Time.h"

using stacktest::NotUnder;
using stacktest::PageP;
using stacktest::ScreenA;
using stacktest::ScreenB;

namespace {

// Runs short scripts of opening, closing, back and backdrop taps on a stack of screens and
// compares what is left open, what is shown and how the backdrop stands. The table tests let
// animations settle after each step and so judge resting states; the single tests below step part
// of the way to look inside an animation. Open and shown are separate: a screen can stay in the
// stack while it is hidden under another. While the stack is busy the back key is ignored, so
// several checks ask that busy ends.
struct StackCase {
    const char* name;
    std::vector<std::function<void(ScreenStackWorld&)>> steps;   // each followed by half a second
    const char* order;     // open screens, bottom first
    const char* shown;     // active screens
    bool backdrop;         // the backdrop is up
    bool tappable;         // and closes the top screen when tapped
};
// GoogleTest finds this overload by the argument's type and prints the name of the case instead of
// its raw bytes.
void PrintTo(const StackCase& c, std::ostream* out) { *out << c.name; }

// The operations, as the game and a player make them.
void OpenA(ScreenStackWorld& w) { w.stack->Show<ScreenA>(true, {}, true, true); }
// The last two flags decide what happens to the screen beneath. With both true it is closed, with
// true and false it stays open but hidden, and with both false it stays open and shown.
void OpenB(ScreenStackWorld& w) { w.stack->Show<ScreenB>(true, {}, true, true); }
void OpenBKeepingA(ScreenStackWorld& w) { w.stack->Show<ScreenB>(true, {}, true, false); }
void OpenBOverShownA(ScreenStackWorld& w) { w.stack->Show<ScreenB>(true, {}, false, false); }
void OpenAOverShownP(ScreenStackWorld& w) { w.stack->Show<ScreenA>(true, {}, false, false); }
void OpenPage(ScreenStackWorld& w) { w.stack->ShowPage<PageP>(true, {}); }
void CloseA(ScreenStackWorld& w) { w.stack->Hide<ScreenA>(true, {}); }
// The last argument is restorePrevious. When it is false, a kept screen stays open but hidden and
// the backdrop goes as well.
void CloseTopOnly(ScreenStackWorld& w) { w.stack->HideCurrent(true, {}, false); }
void CloseAll(ScreenStackWorld& w) { w.stack->HideAll(true, {}); }
void BackKey(ScreenStackWorld& w) { w.Back(); }
void TapBackdrop(ScreenStackWorld& w) { w.TapBackdrop(); }

class ScreenStackRules : public ScreenStackWorld, public ::testing::WithParamInterface<StackCase> {};

TEST_P(ScreenStackRules, LeavesTheScreensAsAPlayerExpects) {
    const StackCase& c = GetParam();
    for (auto& step : c.steps) {
        step(*this);
        Settle();
    }
    EXPECT_EQ(Order(), c.order);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(backdrop->activeSelf(), c.backdrop);
    // Tapping and alpha matter only while the backdrop is up, so in rows without one the
    // `tappable` column is not looked at.
    if (c.backdrop) {
        EXPECT_EQ(BackdropTappable(), c.tappable);
        EXPECT_NEAR(BackdropAlphaNow(), BackdropAlpha, 1e-4) << "the backdrop dims at its own alpha";
    }
    EXPECT_FALSE(stack->IsBusy()) << "nothing animates any more";
    // Tests whether the expected order is a non-empty string. The stack counts as active while a
    // screen is open, even a hidden one: closing B without restoring leaves "A" open and nothing
    // shown, and this must still be true.
    EXPECT_EQ(stack->HasActiving(), *c.order != '\0');
}

// In a row such as {OpenA, OpenBKeepingA, BackKey}, B goes on top while A stays open and hidden;
// back then closes B and shows A again, so order and shown are both "A". The shown column is not
// in stack order: the page under the frame gives "P A" for order but "A P" for shown. The last
// argument turns the row's name into the test's name, so names must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, ScreenStackRules,
    ::testing::Values(
        StackCase{"OpenA", {OpenA}, "A", "A", true, true},
        StackCase{"BOverAClosesA", {OpenA, OpenB}, "B", "B", true, false},
        StackCase{"BackAfterBOverAShowsNothing", {OpenA, OpenB, BackKey}, "", "", false, false},
        StackCase{"BKeptOverA", {OpenA, OpenBKeepingA}, "A B", "B", true, false},
        StackCase{"BackBringsKeptABack", {OpenA, OpenBKeepingA, BackKey}, "A", "A", true, true},
        StackCase{"BackToAStillShownEndsBusy", {OpenA, OpenBOverShownA, BackKey}, "A", "A", true, true},
        StackCase{"CloseTopWithoutRestoring", {OpenA, OpenBKeepingA, CloseTopOnly}, "A", "", false, false},
        StackCase{"HideAWhereverItIs", {OpenA, OpenBKeepingA, CloseA}, "B", "B", true, false},
        StackCase{"BackdropTapClosesA", {OpenA, TapBackdrop}, "", "", false, false},
        StackCase{"BackdropTapLeavesB", {OpenB, TapBackdrop}, "B", "B", true, false},
        StackCase{"HideAllTakesTheBackdrop", {OpenA, OpenBKeepingA, CloseAll}, "", "", false, false},
        StackCase{"PageAndFrameTogether", {OpenPage, OpenAOverShownP}, "P A", "A P", true, true},
        StackCase{"BackFromFrameOverPage", {OpenPage, OpenAOverShownP, BackKey}, "P", "P", true, false},
        StackCase{"BackWithNothingOpen", {BackKey}, "", "", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenStackWorld, TheBackdropFadesInWithTheScreenAndOutInATenthOfASecondWhileTheGameIsFrozen) {
    engine::Time::SetTimeScale(0);
    OpenA(*this);
    EXPECT_TRUE(stack->IsBusy());
    EXPECT_NEAR(BackdropAlphaNow(), 0, 1e-4);
    // About half of the 0.3 s fade. The alpha must be clear of both ends by 0.05, which shows a
    // gradual fade and not a jump.
    Seconds(0.15f);
    EXPECT_GT(BackdropAlphaNow(), 0.05f);
    EXPECT_LT(BackdropAlphaNow(), BackdropAlpha - 0.05f);
    // The content starts at half size, so a scale between 0.6 and 1.4 shows that it has already
    // begun to grow.
    EXPECT_NEAR(engine::ui::RectTransform::Of(*SceneNow().Find("Stack/A/Content")).scale.x, 1, 0.4f);
    Seconds(0.2f);
    EXPECT_NEAR(BackdropAlphaNow(), BackdropAlpha, 1e-4);
    EXPECT_FALSE(stack->IsBusy());
    EXPECT_NEAR(stack->backgroundAlpha, BackdropAlpha, 1e-4);

    stack->HideCurrent(true, {}, true);
    // The hide is looked at after 0.05, 0.15 and 0.4 s: first the backdrop is still fading, then
    // it has gone while the screen still scales, and at last the screen has passed its 0.3 s and
    // is inactive.
    Seconds(0.05f);
    EXPECT_TRUE(stack->IsBusy());
    EXPECT_TRUE(backdrop->activeSelf());
    Seconds(0.1f);
    EXPECT_FALSE(backdrop->activeSelf()) << "gone after 0.1 s of real time";
    EXPECT_FALSE(stack->IsBusy());
    EXPECT_TRUE(a->gameObject().activeSelf()) << "the screen itself takes its 0.3 s to scale away";
    Seconds(0.25f);
    EXPECT_FALSE(a->gameObject().activeSelf());
}

TEST_F(ScreenStackWorld, TheBackKeyIsIgnoredWhileTheStackAnimates) {
    OpenA(*this);
    Back();   // one frame into the 0.3 s fade
    EXPECT_EQ(Order(), "A");
    // Once the fade is over, the same key works, so the first press was dropped and not kept for
    // later.
    Settle();
    Back();
    EXPECT_EQ(Order(), "");
}

// Mend: with a backdrop of alpha 0, an animated show used to leave the stack busy until the next
// hide, so the back key did nothing.
TEST_F(ScreenStackWorld, ABackdropOfAlphaZeroEndsBusyAndTakesTheScreensHideOnTapBg) {
    backdrop->GetComponent<engine::ui::Image>()->color.a = 0;
    OpenA(*this);
    // Nothing has to fade, so the stack is free at once, without a frame being stepped, although
    // the screen's content is still scaling in.
    EXPECT_FALSE(stack->IsBusy());
    EXPECT_TRUE(BackdropTappable());
    Back();
    EXPECT_EQ(Order(), "");
}

// Mend: closing B with restorePrevious while A was still shown below waited for a show of A that
// never calls back, so the stack stayed busy and the back key was dead for good.
TEST_F(ScreenStackWorld, BackOntoAScreenStillShownLeavesTheBackKeyWorking) {
    OpenA(*this);
    Settle();
    OpenBOverShownA(*this);
    Settle();
    stack->HideCurrent(true, {}, true);
    // Checked before a frame is stepped: A was shown all along, so there is no show to wait for
    // and the back key must work straight away.
    EXPECT_FALSE(stack->IsBusy());
    Settle();
    Back();
    EXPECT_EQ(Order(), "");
}

TEST_F(ScreenStackWorld, AScreenReopenedWhileItHidesComesBackShown) {
    OpenA(*this);
    Settle();
    Back();
    Seconds(0.15f);   // the backdrop has gone, A is still scaling away
    OpenA(*this);
    Settle();
    EXPECT_EQ(Order(), "A");
    // The interrupted hide must not finish after the reopening, since it would switch A off. The
    // scale below checks that its shrinking was dropped as well.
    EXPECT_EQ(Shown(), "A");
    EXPECT_NEAR(engine::ui::RectTransform::Of(*SceneNow().Find("Stack/A/Content")).scale.x, 1, 1e-4);
}

TEST_F(ScreenStackWorld, AFrameScalesInFromHalfSizeAndAPageSlidesInFromTheSide) {
    OpenA(*this);
    auto& content = engine::ui::RectTransform::Of(*SceneNow().Find("Stack/A/Content"));
    // The starting size is set by the show itself, before the first frame, so the screen does not
    // flash up at full size.
    EXPECT_NEAR(content.scale.x, 0.5f, 1e-4);
    Settle();
    EXPECT_NEAR(content.scale.x, 1, 1e-4);

    OpenPage(*this);
    auto& page = engine::ui::RectTransform::Of(*SceneNow().Find("Stack/P/Content"));
    // The page starts one slide distance to the left, rests at 0 and leaves to the same distance
    // on the right, so it crosses the screen in one direction.
    EXPECT_NEAR(page.anchoredPosition.x, -Tesk::Page::SlideDistance, 1e-3) << "from the left";
    Settle();
    EXPECT_NEAR(page.anchoredPosition.x, 0, 1e-3);
    stack->HidePage<PageP>(false, {});
    Settle();
    EXPECT_NEAR(page.anchoredPosition.x, Tesk::Page::SlideDistance, 1e-3) << "out to the right";
    EXPECT_FALSE(p->gameObject().activeSelf());
}

TEST_F(ScreenStackWorld, CallbacksRunOnceAndAnUnknownScreenOnlyCallsBack) {
    int shown = 0;
    stack->Show<ScreenA>(true, [&] { ++shown; }, true, true);
    Settle();
    EXPECT_EQ(shown, 1) << "when the content has scaled in";
    stack->Show<ScreenA>(true, [&] { ++shown; }, true, true);
    // The callback of a screen that is already open runs inside Show, with no frame in between,
    // and the screen is not added to the stack again.
    EXPECT_EQ(shown, 2) << "an open screen only calls back";
    EXPECT_EQ(Order(), "A");

    int asked = 0;
    stack->Show<NotUnder>(true, [&] { ++asked; }, true, true);
    stack->Hide<NotUnder>(true, [&] { ++asked; });
    // Both callbacks run although the stack does not know the type, so a caller that waits for
    // them is not left hanging. The error is logged and the open screens are untouched.
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(log.HasError("Stack Type NotUnder was not assign!"));
    EXPECT_EQ(Order(), "A");
}

// Built on TestWorld and not on ScreenStackWorld, whose stack already comes with screens; this
// test needs one without any.
class ScreenStackAlone : public TestWorld {};

TEST_F(ScreenStackAlone, AStackWithNoScreenSaysSo) {
    Make("Empty")->AddComponent<stacktest::TestStack>();
    // The message starts with the name of the stack's object, "Empty", and is logged as soon as
    // the component is added, before a frame runs.
    EXPECT_TRUE(log.HasError("Empty No one frame was assign!"));
}

}  // namespace
