/*
 * Plays the camera tours frame by frame and compares what the view showed, and from when, with an
 * expected timeline. The fixture wires a tour, a skip button, a player and three cameras together;
 * Run advances the frames and logs a change whenever NowShown gives a new answer, and
 * ExpectTimeline checks the log. The log and its clock carry on across several Run calls, and
 * SetUp clears them. Some tours are queued or started on the tour itself, while others are
 * routines that another component has to run.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/Body.h"
#include "engine/CameraRig.h"
#include "engine/Time.h"
#include "engine/ui/UiTestWorld.h"
#include "game/progression/TutorialCamFollow.h"
#include "game/player/CameraCtrl.h"
#include "game/player/PlayerInputCtrl.h"

using namespace engine;
using namespace Halvane::Brumalo;

namespace {

// A stand-in guest whose action state the test sets.
struct Guest : Component, ITourGuest {
    // Set directly by the test; the tour reads it through the two questions below. Waiting answers
    // no to both.
    enum class Doing { Waiting, UsingService, GoingHome } doing = Doing::Waiting;
    Component& GuestComponent() override { return *this; }
    bool IsUsingService() const override { return doing == Doing::UsingService; }
    bool IsGoingHome() const override { return doing == Doing::GoingHome; }
};

// What the view shows from `from` seconds on: the followed object's name, or "player".
struct Shown {
    std::string what;
    float from;
};

class CameraTour : public UiTestWorld {
protected:
    // Length of a single view in seconds, which is why most switches in the expected timelines
    // fall on multiples of 2.
    static constexpr float ShowTime = 2;

    // Called again by tests that loop over cases, so the clock and the log are reset at the end.
    // The button and the player must exist before MakeTour, which hands them to the tour, and
    // CameraCtrl comes after it because MakeTour fills in tourCam.
    void SetUp() override {
        Screen(540, 960);
        skipButton = ButtonBox("Skip", PixelCanvas(), {400, 850, 120, 80});

        auto* character = Make("player");
        character->AddComponent<Body>();
        player = character->AddComponent<PlayerInputCtrl>();
        // NowShown reports a player who cannot move as frozen, so control is granted before the
        // first frame.
        player->SetMoveable(true);

        overviewCam = Make("outRoomCam")->AddComponent<CameraRig>();
        roomCam = Make("inRoomCam")->AddComponent<CameraRig>();
        roomCam->SetEnabled(false);
        tour = MakeTour("tour", true);
        auto* cameras = Make("cameras")->AddComponent<CameraCtrl>();
        cameras->playerInRoomCam = roomCam;
        cameras->playerOutRoomCam = overviewCam;
        cameras->tutCam = tourCam;
        cameras->player = player;

        elapsed = 0;
        timeline.clear();
    }

    // The tour's fields are in place before it is created, as a scene file has them.
    TutorialCamFollow* MakeTour(const std::string& name, bool withCamera) {
        auto* o = Make(name);
        // Keeps the tour from starting up while its fields are still empty; switching the object
        // on at the end starts it complete.
        o->SetActive(false);
        // Without a camera tourCam keeps its former value, so it still points to the camera of the
        // tour made earlier.
        if (withCamera) {
            tourCam = o->AddComponent<CameraRig>();
            tourCam->SetEnabled(false);
        }
        auto* t = o->AddComponent<TutorialCamFollow>();
        t->skipBtn = skipButton;
        t->player = player;
        t->showTime = ShowTime;
        t->room11 = Point("room11");
        t->wc1 = Point("wc1");
        t->restaurant = Point("restaurant");
        t->towelPos = Point("towels");
        t->paperPos = Point("paper");
        t->onsen1 = Point("onsen1");
        o->SetActive(true);
        return t;
    }

    // Gives the same transform for the same name, creating the object on first use. The duplicate
    // check relies on this, and a second tour shares the places of the first.
    Transform* Point(const std::string& name) {
        if (auto* found = SceneNow().Find(name)) return &found->transform();
        return &Make(name)->transform();
    }
    View ViewOf(const std::string& name, Vector3 offset = {}) { return View{Point(name), offset}; }

    // What the view shows now; a frozen player under the player camera, or a movable one under the
    // tour camera, is marked.
    std::string NowShown() const {
        const CameraRig* active = CameraRig::Active();
        if (active == overviewCam || active == roomCam) return player->Moveable() ? "player" : "player, frozen";
        if (!tourCam || active != tourCam) return "no camera";
        std::string what = tourCam->target ? tourCam->target->gameObject().name : "nothing";
        return player->Moveable() ? what + ", player free" : what;
    }

    // Steps `seconds` of frames, noting each change of what is shown.
    void Run(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            elapsed += 1.0f / 60.0f;
            const std::string now = NowShown();
            if (timeline.empty() || timeline.back().what != now) timeline.push_back({now, elapsed});
        }
    }

    void ExpectTimeline(const std::vector<Shown>& expected, float tolerance = 0.05f) {
        std::string got;
        for (const Shown& s : timeline) got += s.what + " @" + std::to_string(s.from) + "; ";
        SCOPED_TRACE("timeline: " + got);
        // Stops here when the lengths differ, because the loop below uses one index for both
        // lists.
        ASSERT_EQ(timeline.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(timeline[i].what, expected[i].what);
            EXPECT_NEAR(timeline[i].from, expected[i].from, tolerance) << expected[i].what;
        }
    }

    void TapSkip() {
        // The button may have been switched on since the last layout, so positions are refreshed
        // before the tap. The point (460, 890) is the centre of the button's box: 400 + 60 and 850
        // + 40.
        Ui().Layout();
        ASSERT_TRUE(Tap(460, 890));
    }

    ui::Button* skipButton = nullptr;
    PlayerInputCtrl* player = nullptr;
    CameraRig* overviewCam = nullptr;
    CameraRig* roomCam = nullptr;
    CameraRig* tourCam = nullptr;
    TutorialCamFollow* tour = nullptr;
    float elapsed = 0;
    std::vector<Shown> timeline;
};

// The three tutorial-free ways of showing one thing that end by themselves in game time.
struct TimedShow {
    const char* name;
    // A plain function pointer, so the lambdas in the table capture nothing. Shows that have a
    // fixed target ignore the staff argument.
    void (*show)(TutorialCamFollow&, Transform* staff);
    const char* shown;
};

}  // namespace

TEST_F(CameraTour, ViewsQueuedInOneFrameAreShownBackToBackThenThePlayerGetsTheCamera) {
    // At scale 0 game time stands still, so a queue that waited in game time would never leave A.
    for (float timeScale : {1.0f, 0.0f}) {   // the queue keeps real time
        SCOPED_TRACE(testing::Message() << "time scale " << timeScale);
        RestartEngine();
        SetUp();
        Time::SetTimeScale(timeScale);
        tour->AddToShow(ViewOf("A"));
        tour->AddToShow(ViewOf("B"));
        tour->AddToShow(ViewOf("C"));
        Run(8);
        ExpectTimeline({{"A", 0}, {"B", 2}, {"C", 4}, {"player", 6}});
        EXPECT_FALSE(tour->isBusy);
        // Puts the scale back so that it does not carry over into the next round or test.
        Time::SetTimeScale(1);
    }
}

TEST_F(CameraTour, TheSameViewIsNotQueuedTwice) {
    tour->AddToShow(ViewOf("A", {1, 2, 3}));
    tour->AddToShow(ViewOf("A", {1, 2, 3}));
    tour->AddToShow(ViewOf("B"));
    tour->AddToShow(ViewOf("A", {0, 0, 1}));   // another offset is another view
    // Read before a frame has run, so the first view is still in the queue and is counted.
    EXPECT_EQ(tour->waitToShows.size(), 3u);
    Run(8);
    ExpectTimeline({{"A", 0}, {"B", 2}, {"A", 4}, {"player", 6}});
}

TEST_F(CameraTour, SkipGivesControlBackAtOnceAndForgetsTheRestOfTheQueue) {
    tour->AddToShow(ViewOf("A"));
    tour->AddToShow(ViewOf("B"));
    tour->AddToShow(ViewOf("C"));
    EXPECT_FALSE(skipButton->gameObject().activeSelf()) << "no skip button while the player has the camera";
    Run(1);
    TapSkip();
    EXPECT_EQ(NowShown(), "player");
    EXPECT_FALSE(skipButton->gameObject().activeSelf());
    EXPECT_TRUE(tour->waitToShows.empty());
    EXPECT_FALSE(tour->isBusy);
    // Brings the clock to 7 s, where D starts. Had the skip left B or C in the queue, they would
    // show up in this stretch.
    Run(6);

    tour->AddToShow(ViewOf("D"));   // the queue still runs after a skip
    Run(3);
    ExpectTimeline({{"A", 0}, {"player", 1}, {"D", 7}, {"player", 9}});
}

TEST_F(CameraTour, AStaffShowDuringTheQueueEndsAfterShowTimeAndTheQueueGoesOn) {
    tour->AddToShow(ViewOf("A"));
    tour->AddToShow(ViewOf("B"));
    tour->AddToShow(ViewOf("C"));
    Run(1);
    // Takes the view at once without pausing the queue, so B still comes at 2 s and is on for just
    // 1 s before the end of the staff show hands the camera to the player.
    tour->ShowStaff(Point("cleaner"));
    EXPECT_EQ(NowShown(), "cleaner");
    Run(7);
    // A's time runs out at 2 s and the queue moves on; the staff show ends 2 s after it began,
    // with C still queued, which follows when B's time is up.
    ExpectTimeline({{"A", 0}, {"cleaner", 1}, {"B", 2}, {"player", 3}, {"C", 4}, {"player", 6}});
}

TEST_F(CameraTour, StaffRestaurantAndStorageShowsEndAfterShowTimeOfGameTime) {
    const TimedShow shows[] = {
        {"staff", [](TutorialCamFollow& t, Transform* staff) { t.ShowStaff(staff); }, "cleaner"},
        {"restaurant", [](TutorialCamFollow& t, Transform*) { t.ShowRestaurant(); }, "restaurant"},
        {"towel shelf", [](TutorialCamFollow& t, Transform*) { t.ShowStorage(true); }, "towels"},
        {"paper shelf", [](TutorialCamFollow& t, Transform*) { t.ShowStorage(false); }, "paper"},
    };
    for (const TimedShow& s : shows) {
        SCOPED_TRACE(s.name);
        RestartEngine();
        SetUp();
        s.show(*tour, Point("cleaner"));
        Run(3);
        // The show has ended at 2 s, before the pace drops, so this part gives the length at
        // normal speed.
        Time::SetTimeScale(0.5f);   // game time runs at half pace from here
        Run(3);
        Time::SetTimeScale(1);
        ExpectTimeline({{s.shown, 0}, {"player", 2}});

        RestartEngine();
        SetUp();
        s.show(*tour, Point("cleaner"));
        Run(1);
        // One of the two seconds is used up at full pace. The other takes 2 s of real time at half
        // pace, so the show ends at 1 + 2 = 3 s.
        Time::SetTimeScale(0.5f);
        Run(3);
        Time::SetTimeScale(1);
        ExpectTimeline({{s.shown, 0}, {"player", 3}});
    }
}

TEST_F(CameraTour, TheBathAndToiletToursRunOnTheCallerAndAreNotStoppedBySkip) {
    struct Case {
        const char* name;
        bool bath;
        const char* place;
        const char* shelf;
    };
    const Case cases[] = {{"bath", true, "onsen1", "towels"}, {"toilets", false, "wc1", "paper"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        SetUp();
        auto* desk = Make("desk")->AddComponent<Guest>();   // any component can run them
        // The tour returns a routine and the desk runs it, so it belongs to the desk and not to
        // the tour.
        desk->StartRoutine(c.bath ? tour->ShowOnsen() : tour->ShowWC());
        Run(6);
        ExpectTimeline({{c.place, 0}, {c.shelf, 2}, {"player", 4}});

        RestartEngine();
        SetUp();
        desk = Make("desk")->AddComponent<Guest>();
        desk->StartRoutine(c.bath ? tour->ShowOnsen() : tour->ShowWC());
        Run(1);
        TapSkip();
        Run(5);
        // Skipping cuts the first place short at 1 s, but the desk's routine keeps its own time:
        // the shelf still comes at 2 s and ends at 4 s.
        ExpectTimeline({{c.place, 0}, {"player", 1}, {c.shelf, 2}, {"player", 4}});
    }
}

TEST_F(CameraTour, TheFirstGuestViewEndsWhenTheGuestUsesAServiceHeadsHomeIsGoneOrAfterTheTimeOut) {
    struct Case {
        const char* name;
        bool acts;                 // at 3 s
        Guest::Doing doing;
        bool destroyed;
        std::vector<Shown> timeline;
    };
    // After the guest acts at 3 s, the room is shown for 7 s and the guest for 1 s more, ending at
    // 11 s. If nothing happens, the wait runs out at 30 s, the room lasts until 37 s, and a second
    // wait of 30 s plus that 1 s ends at 68 s.
    const Case cases[] = {
        {"uses a service", true, Guest::Doing::UsingService, false,
         {{"guest", 0}, {"room11", 3}, {"guest", 10}, {"player", 11}}},
        {"sent home", true, Guest::Doing::GoingHome, false,
         {{"guest", 0}, {"room11", 3}, {"guest", 10}, {"player", 11}}},
        {"destroyed", true, Guest::Doing::Waiting, true,
         {{"guest", 0}, {"nothing", 3}, {"room11", 3}, {"nothing", 10}, {"player", 11}}},
        {"never served", false, Guest::Doing::Waiting, false,
         {{"guest", 0}, {"room11", 30}, {"guest", 37}, {"player", 68}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        SetUp();
        auto* desk = Make("desk")->AddComponent<Guest>();
        auto* guest = Make("guest")->AddComponent<Guest>();
        desk->StartRoutine(tour->ShowTheFirstCustomer(guest));
        Run(3);
        // With its target gone the tour camera stays on for a moment, which gives the short
        // "nothing" entries in that row.
        if (c.acts && c.destroyed) Engine::Instance().Destroy(&guest->gameObject());
        else if (c.acts) guest->doing = c.doing;
        // Brings the total to 70 s, past the longest row's end at 68 s.
        Run(67);
        ExpectTimeline(c.timeline, 0.1f);   // a frame or two for each wait that ends
    }
}

TEST_F(CameraTour, WithoutAFollowCameraThePlayerKeepsControl) {
    TutorialCamFollow* blind = MakeTour("blind tour", false);
    // The newest tour has become the current one, so the calls below reach a tour that has no
    // camera to switch to.
    ASSERT_EQ(TutorialCamFollow::Instance(), blind);
    blind->AddToShow(ViewOf("A"));
    blind->ShowRestaurant();
    Run(3);
    ExpectTimeline({{"player", 0}});

    CameraCtrl::Instance()->TurnOnTutCam();
    blind->StopShow();   // still gives the camera back
    EXPECT_EQ(CameraRig::Active(), overviewCam);
}

TEST_F(CameraTour, AnUpgradeRoomViewLastsUntilStopped) {
    tour->ShowUpgradeRoom(Point("room 12"));
    // Ten times the length of a timed view, to show that this one has no limit of its own.
    Run(20);
    tour->StopShow();
    // StopShow acts between frames, and the log notes the change on the next one, so a little more
    // has to run.
    Run(1);
    ExpectTimeline({{"room 12", 0}, {"player", 20}});
}

TEST_F(CameraTour, ANewerTourReplacesTheOlderOne) {
    // A Ref turns false once its object is destroyed, which the plain pointer in the fixture
    // cannot show. The frame below gives the destruction time to happen.
    Ref<TutorialCamFollow> older(tour);
    TutorialCamFollow* newer = MakeTour("tour again", true);
    EXPECT_EQ(TutorialCamFollow::Instance(), newer);
    Frames(1);
    EXPECT_FALSE(older);
    newer->AddToShow(ViewOf("A"));
    Run(1);
    TapSkip();   // the button now skips the newer tour
    EXPECT_EQ(NowShown(), "player");
}
