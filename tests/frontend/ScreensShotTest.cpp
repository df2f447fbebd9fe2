// The shipped inn drawn with the settings panel open: the panel in the middle of the picture and
// the inn behind it dimmed, against the same view drawn a moment before the panel opened (the
// pictures are kept as PNGs when BRUMALO_SHOTS names a folder).
#include <cstdlib>
#include <string>

#include "../scenarios/InnScenario.h"
#include "engine/Platform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "frontend/desktop/OffscreenFrame.h"
#include "frontend/desktop/SceneRenderer.h"
#include "game/ui/SettingPanel.h"
#include "game/ui/UICtrl.h"

namespace {

constexpr int Width = 540, Height = 960;

int R(uint32_t p) { return (p >> 16) & 255; }
int G(uint32_t p) { return (p >> 8) & 255; }
int B(uint32_t p) { return p & 255; }

class ScreensShot : public InnScenario {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Platform::SetScreenSize(Width, Height);
        engine::Platform::SetSafeArea({0, 0, Width, Height});
        StartInn({});
    }
    // The mean brightness of a band of rows (window pixels from the top), drawn now.
    struct Picture {
        frontend::OffscreenFrame frame{Width, Height};
        double Brightness(int top, int bottom) const {
            double sum = 0;
            for (int y = top; y < bottom; ++y)
                for (int x = 0; x < Width; ++x) sum += (R(frame.Pixel(x, y)) + G(frame.Pixel(x, y)) + B(frame.Pixel(x, y))) / 3.0;
            return sum / ((bottom - top) * Width);
        }
    };
    void Draw(Picture& picture, const char* shot) {
        frontend::SceneRenderer renderer(picture.frame);
        renderer.Draw();
        if (const char* folder = std::getenv("BRUMALO_SHOTS")) picture.frame.SavePng(std::string(folder) + "/" + shot + ".png");
    }
};

TEST_F(ScreensShot, AnOpenPanelStandsInTheMiddleOverADimmedInn) {
    Picture before, open;
    Draw(before, "screens-before");
    Halvane::Brumalo::UICtrl::Instance()->Show<Halvane::Brumalo::SettingPanel>(true, {}, true, true);
    for (int i = 0; i < 30; ++i) Step();   // the 0.3 s animation, and a little more
    Draw(open, "screens-settings-open");

    engine::ui::UiSystem::Instance().Layout();
    const auto panel = engine::ui::RectTransform::Of(*SceneNow().Find("UI/SafeArea/Settings/Panel")).ScreenRect();
    EXPECT_NEAR(panel.width, 410, 1) << "820 units of a 1080-wide screen on 540 pixels, at full size";
    // The panel's cream between its title and its first row, in the middle of the window.
    const int cx = Width / 2, cy = Height - static_cast<int>(panel.yMax()) + 20;
    const uint32_t cream = open.frame.Pixel(cx, cy);
    EXPECT_NEAR(R(cream), 0xf5, 6);
    EXPECT_NEAR(G(cream), 0xea, 6);
    EXPECT_NEAR(B(cream), 0xd2, 6);
    // Below the panel the inn shows through the dim at well under half its brightness.
    const int below = Height - static_cast<int>(panel.y) + 20;
    const double lit = before.Brightness(below, below + 100), dimmed = open.Brightness(below, below + 100);
    EXPECT_GT(lit, 40);
    EXPECT_LT(dimmed, lit * 0.5);
    EXPECT_GT(dimmed, lit * 0.2) << "dimmed, not blacked out";
}

}  // namespace
