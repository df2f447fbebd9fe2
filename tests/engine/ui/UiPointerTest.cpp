/*
 * Checks which widget a press reaches and which press, release and click events follow from it. A
 * press is matched to the topmost graphic that catches the pointer, then climbs from there to an
 * interactable handler, which also gets the release wherever the pointer has gone. The buttons
 * write their events into one shared string, so a single comparison covers target, kind and order;
 * tests with several steps clear it between them. Other cases change, disable or destroy widgets
 * between press and release, or work with listeners and a toggle.
 */
#include <stdexcept>

#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestWorld.h"

using namespace engine;
using namespace engine::ui;

namespace {

class UiPointer : public UiTestWorld {
protected:
    void SetUp() override {
        Screen(1000, 1000);
        canvas = PixelCanvas();
    }
    SceneObject* canvas = nullptr;
};

}  // namespace

TEST_F(UiPointer, ClickNeedsPressAndReleaseInsideTheSameButton) {
    ButtonBox("Ok", canvas, {100, 100, 200, 100});
    ButtonBox("Cancel", canvas, {400, 100, 200, 100});
    struct Case {
        const char* what;
        Vector2 down, up;
        const char* events;
    };
    // Ok covers 100 to 300 across and 100 to 200 up, so x = 350 falls in the gap before Cancel.
    // Cancel stays silent when the pointer is released on it, because the release belongs to the
    // button that took the press. The last case uses two exact corners, so the lower and upper
    // edges both count as inside.
    const Case cases[] = {
        {"inside, inside", {150, 150}, {290, 190}, "Ok:press Ok:release Ok:click "},
        {"inside, released outside", {150, 150}, {350, 150}, "Ok:press Ok:release "},
        {"inside, released on another button", {150, 150}, {450, 150}, "Ok:press Ok:release "},
        {"outside, released inside", {50, 50}, {150, 150}, ""},
        {"on the edge", {100, 100}, {300, 200}, "Ok:press Ok:release Ok:click "},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        Press(c.down.x, c.down.y);
        DragTo(c.up.x, c.up.y);
        Release(c.up.x, c.up.y);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(UiPointer, APressOnNoWidgetIsNotTakenAndItsMovesStayWithTheJoystick) {
    ButtonBox("Ok", canvas, {100, 100, 200, 100});
    // The return values tell whether the interface took the pointer. A press that misses leaves it
    // free until its release, so moving onto Ok and letting go there does nothing either.
    EXPECT_FALSE(Press(600, 600));
    EXPECT_FALSE(DragTo(150, 150));
    EXPECT_FALSE(Release(150, 150));
    EXPECT_EQ(events, "");
    EXPECT_TRUE(Press(150, 150));
    EXPECT_TRUE(Ui().IsPointerTaken(0));
    EXPECT_TRUE(Release(150, 150));
    // The pointer is taken only between its press and its release.
    EXPECT_FALSE(Ui().IsPointerTaken(0));
}

TEST_F(UiPointer, LaterSiblingsAndHigherSortingOrdersAreOnTop) {
    ButtonBox("Under", canvas, {100, 100, 200, 200});
    ButtonBox("Over", canvas, {200, 200, 200, 200});
    // The boxes overlap from 200 to 300 in both directions, so this point is in both, while (150,
    // 150) is in Under alone.
    Tap(250, 250);
    EXPECT_EQ(events, "Over:press Over:release Over:click ");
    events.clear();
    Tap(150, 150);
    EXPECT_EQ(events, "Under:press Under:release Under:click ");

    // A canvas sorted higher covers the first one; with an equal order the one enabled later is on top.
    auto* top = PixelCanvas("Top", 5);
    ButtonBox("High", top, {250, 250, 50, 50});
    auto* same = PixelCanvas("Same", 0);
    ButtonBox("Late", same, {120, 120, 20, 20});
    auto* below = PixelCanvas("Below", -1);   // enabled last, sorted lowest
    ButtonBox("Low", below, {250, 250, 50, 50});
    events.clear();
    // Under, Over, High and Low all cover (260, 260), and order 5 wins. At (130, 130) only Under
    // and Late meet, both with order 0, so the canvas enabled later wins.
    Tap(260, 260);
    Tap(130, 130);
    EXPECT_EQ(events, "High:press High:release High:click Late:press Late:release Late:click ");

    // Moving a sibling to the end puts it on top.
    At<RectTransform>("Canvas/Under")->transform().SetSiblingIndex(1);
    events.clear();
    // This point is in both Under and Over but outside High and Low, which start at 250, so
    // sibling order alone decides.
    Tap(230, 230);
    EXPECT_EQ(events, "Under:press Under:release Under:click ");
}

TEST_F(UiPointer, ANestedCanvasWithItsOwnSortingDrawsAsItsOwnLayer) {
    auto* bar = Box("Bar", canvas, {0, 0, 1000, 100});
    auto* barCanvas = bar->AddComponent<Canvas>();
    // With its own sorting the bar's layer is compared by order, 10 here, and no longer by its
    // place in the tree.
    barCanvas->overrideSorting = true;
    barCanvas->sortingOrder = 10;
    ButtonBox("BarButton", bar, {0, 0, 100, 100});
    ButtonBox("Later", canvas, {0, 0, 100, 100});   // after the bar in the tree, yet below it
    Tap(50, 50);
    EXPECT_EQ(events, "BarButton:press BarButton:release BarButton:click ");
    ASSERT_FALSE(Ui().DrawList().empty());
    // The draw list runs from back to front, so its last entry is the graphic on top, the same one
    // the tap reached.
    EXPECT_EQ(Ui().DrawList().back().graphic.Get(), At<Graphic>("Canvas/Bar/BarButton"));
    EXPECT_EQ(Ui().DrawList().back().sortingOrder, 10);

    // Switching the outer canvas off hides the nested layer with it.
    At<Canvas>("Canvas")->SetEnabled(false);
    EXPECT_FALSE(Tap(50, 50));
    EXPECT_TRUE(Ui().DrawList().empty());
}

TEST_F(UiPointer, ABlockingLayerSwallowsPressesMeantForButtonsBelow) {
    ButtonBox("Buy", canvas, {100, 100, 200, 100});
    auto* dim = ImageBox("Dim", canvas, {0, 0, 1000, 1000});
    dim->color = {0, 0, 0, 0.5f};
    // Dim has no handler of its own, yet the tap counts as taken, so it neither reaches Buy nor
    // falls through to the game.
    EXPECT_TRUE(Tap(150, 150));
    EXPECT_EQ(events, "");

    // Graphics that do not catch the pointer, hidden ones and those of a group that lets the pointer
    // through do not block.
    struct Case {
        const char* what;
        void (*change)(UiPointer&, SceneObject& dim);
    };
    const Case passes[] = {
        {"not a raycast target", [](UiPointer&, SceneObject& d) { d.GetComponent<Image>()->raycastTarget = false; }},
        {"image disabled", [](UiPointer&, SceneObject& d) { d.GetComponent<Image>()->SetEnabled(false); }},
        {"object inactive", [](UiPointer&, SceneObject& d) { d.SetActive(false); }},
        {"group lets it through", [](UiPointer&, SceneObject& d) { d.AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
    };
    for (auto& c : passes) {
        SCOPED_TRACE(c.what);
        // A fresh Dim for each case keeps one change from leaking into the next. The old one must
        // go at once, as the new one takes the same path.
        Engine::Instance().DestroyImmediate(SceneNow().Find("Canvas/Dim"));
        auto* d = ImageBox("Dim", canvas, {0, 0, 1000, 1000});
        c.change(*this, d->gameObject());
        events.clear();
        Tap(150, 150);
        EXPECT_EQ(events, "Buy:press Buy:release Buy:click ");
    }
}

TEST_F(UiPointer, NonInteractableGroupsAndButtonsTakeThePressButDoNothing) {
    auto* panel = Box("Panel", canvas, {0, 0, 500, 500});
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* inner = Box("Inner", panel, {0, 0, 500, 500});
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    auto* ok = ButtonBox("Ok", inner, {100, 100, 100, 100});

    group->interactable = false;
    EXPECT_TRUE(Tap(150, 150));   // still caught: the panel stays modal
    EXPECT_FALSE(ok->IsInteractable());
    group->interactable = true;
    // An inner group can forbid interaction even though the outer one allows it.
    innerGroup->interactable = false;
    Tap(150, 150);
    group->SetEnabled(false);     // a disabled group no longer counts, the inner one still does
    Tap(150, 150);
    innerGroup->interactable = true;
    // Both groups now permit interaction, so only the button's own flag holds the click back.
    ok->interactable = false;
    Tap(150, 150);
    // Events are not cleared along the way, so this one check covers all four taps above.
    EXPECT_EQ(events, "");
    ok->interactable = true;
    Tap(150, 150);
    EXPECT_EQ(events, "Ok:press Ok:release Ok:click ");
}

TEST_F(UiPointer, APressGoesToTheNearestInteractableHandlerAbove) {
    auto* card = ButtonBox("Card", canvas, {0, 0, 400, 400});
    auto* icon = ImageBox("Icon", &card->gameObject(), {50, 50, 50, 50});
    auto* inner = ButtonBox("Inner", &icon->gameObject(), {0, 0, 50, 50});
    Tap(60, 60);
    EXPECT_EQ(events, "Inner:press Inner:release Inner:click ");
    events.clear();
    inner->interactable = false;
    // Inner is still the topmost graphic here, but it can no longer take the press. The press
    // climbs past Icon, which has no handler, to Card.
    Tap(60, 60);
    EXPECT_EQ(events, "Card:press Card:release Card:click ");
}

TEST_F(UiPointer, MakingAPressedButtonUnusableStopsItsClick) {
    auto* ok = ButtonBox("Ok", canvas, {100, 100, 100, 100});
    Press(150, 150);
    ok->interactable = false;
    Release(150, 150);
    EXPECT_EQ(events, "Ok:press Ok:release ");   // the release still balances the press

    events.clear();
    Press(150, 150);   // not interactable: no press at all
    Release(150, 150);
    EXPECT_EQ(events, "");

    ok->interactable = true;
    events.clear();
    Press(150, 150);
    // Deactivating a held button clears its pressed state at once, and it gets neither a release
    // nor a click afterwards.
    ok->gameObject().SetActive(false);
    EXPECT_FALSE(ok->IsPressed());
    Release(150, 150);
    EXPECT_EQ(events, "Ok:press ");

    ok->gameObject().SetActive(true);
    events.clear();
    Press(150, 150);
    Destroy(&ok->gameObject());
    // The frame lets the destruction take effect, so the release arrives for a press whose button
    // no longer exists.
    Frames(1);
    Release(150, 150);
    EXPECT_EQ(events, "Ok:press ");
}

TEST_F(UiPointer, PointersAreTrackedApartByTheirIds) {
    ButtonBox("A", canvas, {0, 0, 100, 100});
    ButtonBox("B", canvas, {200, 0, 100, 100});
    Press(50, 50, 1);
    Press(250, 50, 2);
    // The second pointer completes its click while the first is still held, and each release goes
    // to the button its own id pressed.
    Release(250, 50, 2);
    Release(50, 50, 1);
    EXPECT_EQ(events, "A:press B:press B:release B:click A:release A:click ");
    events.clear();
    Press(50, 50, 1);
    Press(250, 50, 1);   // a second press of the same id ends the first without a click
    Release(250, 50, 1);
    EXPECT_EQ(events, "A:press A:release B:press B:release B:click ");
}

TEST_F(UiPointer, AThrowingListenerIsLoggedAndTheOthersStillRun) {
    auto* ok = ButtonBox("Ok", canvas, {0, 0, 100, 100});
    // The exception must not escape from Tap: it is logged with the event and object name, and the
    // release and click still follow.
    ok->onPress.AddListener([] { throw std::runtime_error("boom"); });
    Tap(50, 50);
    EXPECT_TRUE(log.HasError("[UI] press on 'Ok' raised: boom"));
    EXPECT_EQ(events, "Ok:press Ok:release Ok:click ");
}

TEST_F(UiPointer, ListenersMayRemoveThemselvesWhileTheEventRuns) {
    auto* ok = ButtonBox("Ok", canvas, {0, 0, 100, 100});
    int once = 0, later = 0, id = 0;
    // The lambda captures id by reference because AddListener returns the value only after the
    // lambda is made; by the first click it is set.
    id = ok->onClick.AddListener([&] {
        ++once;
        ok->onClick.RemoveListener(id);
    });
    ok->onClick.AddListener([&] { ++later; });
    Tap(50, 50);
    Tap(50, 50);
    EXPECT_EQ(once, 1);
    // A count of 2 shows that the removal during the first click did not make the event skip the
    // listener after it.
    EXPECT_EQ(later, 2);
}

TEST_F(UiPointer, ToggleFlipsOnClickAndShowsItsCheckmark) {
    auto* o = Box("Sound", canvas, {0, 0, 100, 100});
    o->AddComponent<Image>();
    auto* mark = ImageBox("Mark", o, {10, 10, 80, 80});
    // The mark covers the tapped point, so it is kept out of the raycast and the box's own Image
    // takes the tap.
    mark->raycastTarget = false;
    auto* toggle = o->AddComponent<Toggle>();
    toggle->checkmark = mark;
    toggle->SetIsOnWithoutNotify(true);
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    Tap(50, 50);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(mark->enabled());
    Press(50, 50);
    Release(500, 500);   // released away: no flip
    Tap(50, 50);
    toggle->SetIsOn(true);   // already on: no event
    toggle->SetIsOn(false);
    // The first tap turns it off, the second full tap turns it on, and the last call turns it off
    // again.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
}
