/*
 * Draws the inn with the loading mask and a notice raised over it, lets twenty steps pass, and
 * saves the 540 by 960 off-screen picture as a PNG; nothing is asserted, the picture is the
 * result.
 */
#include "../scenarios/InnScenario.h"
#include "app/overlays/LoadingMask.h"
#include "app/overlays/NoticeText.h"
#include "engine/Platform.h"
#include "frontend/desktop/OffscreenFrame.h"
#include "frontend/desktop/SceneRenderer.h"
class TmpMask : public InnScenario {};
TEST_F(TmpMask, Shot) {
    engine::Platform::SetScreenSize(540, 960);
    engine::Platform::SetSafeArea({0, 0, 540, 960});
    StartInn({});
    Tesk::LoadingMask::Instance()->Show("NO INTERNET..");
    NoticeText::Instance()->ShowNotice("Money not enough!", true);
    for (int i = 0; i < 20; ++i) Step();
    frontend::OffscreenFrame f(540, 960);
    frontend::SceneRenderer r(f.Renderer());
    r.Draw();
    f.SavePng("/tmp/scr-shots/mask.png");
}
