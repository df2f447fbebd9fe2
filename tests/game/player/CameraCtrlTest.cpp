/*
 * Checks how one controller hands the view between the tour camera and the two player cameras. The
 * fixture starts with the tour camera off and wires a controller to the cameras and player of
 * PlayerWorld. The tests then switch cameras through the controller and read both the enabled
 * flags and the rig that is active. The last test covers the single shared instance and its
 * replacement.
 */
#include "engine/CameraRig.h"
#include "game/player/CameraCtrl.h"
#include "game/player/PlayerTestSupport.h"

using namespace engine;
using namespace Halvane::Brumalo;

namespace {

class CameraCtrlSwitch : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        tourCam = Make("tourCam")->AddComponent<CameraRig>();
        tourCam->SetEnabled(false);
        cameras = MakeCtrl("cameras");
    }
    CameraCtrl* MakeCtrl(const std::string& name) {
        auto* c = Make(name)->AddComponent<CameraCtrl>();
        c->playerInRoomCam = roomCam;
        c->playerOutRoomCam = overviewCam;
        c->tutCam = tourCam;
        c->player = player;
        return c;
    }

    CameraRig* tourCam = nullptr;
    CameraCtrl* cameras = nullptr;
};

}  // namespace

TEST_F(CameraCtrlSwitch, TheTourCameraTakesTheViewFromWhicheverPlayerCameraIsOn) {
    struct Case {
        const char* name;
        bool roomOn, overviewOn;
        bool roomAfter, overviewAfter;
    };
    // Turning the tour camera on switches off at most one player camera, with the room camera
    // checked first. With both on, the overview stays enabled, yet the tour camera must still be
    // the active one.
    const Case cases[] = {
        {"overview on", false, true, false, false},
        {"room camera on", true, false, false, false},
        {"both on: only the room camera goes off", true, true, false, true},
        {"none on", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        SetUp();
        roomCam->SetEnabled(c.roomOn);
        overviewCam->SetEnabled(c.overviewOn);
        cameras->TurnOnTutCam();
        EXPECT_EQ(roomCam->enabled(), c.roomAfter);
        EXPECT_EQ(overviewCam->enabled(), c.overviewAfter);
        EXPECT_TRUE(tourCam->enabled());
        EXPECT_EQ(CameraRig::Active(), tourCam);
    }
}

TEST_F(CameraCtrlSwitch, ThePlayerCameraComesBackByWhereThePlayerIs) {
    for (bool inRoom : {false, true}) {
        SCOPED_TRACE(inRoom ? "in a room" : "outside");
        RestartEngine();
        SetUp();
        player->inRoom = inRoom;
        cameras->TurnOnTutCam();
        cameras->TurnOnPlayerCam();
        EXPECT_FALSE(tourCam->enabled());
        EXPECT_EQ(CameraRig::Active(), inRoom ? roomCam : overviewCam);
    }
}

TEST_F(CameraCtrlSwitch, ANewControllerReplacesTheOlderOne) {
    EXPECT_EQ(CameraCtrl::Instance(), cameras);
    // A Ref turns empty once its object is destroyed, which a plain pointer could not show. The
    // instance changes at once, while the older controller is checked a frame later.
    Ref<CameraCtrl> older(cameras);
    CameraCtrl* newer = MakeCtrl("cameras again");
    EXPECT_EQ(CameraCtrl::Instance(), newer);
    Frames(1);
    EXPECT_FALSE(older);
    EXPECT_EQ(CameraCtrl::Instance(), newer);

    Engine::Instance().Destroy(&newer->gameObject());
    Frames(1);
    EXPECT_EQ(CameraCtrl::Instance(), nullptr);
}
