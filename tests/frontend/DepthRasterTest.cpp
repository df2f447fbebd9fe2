#include "frontend/desktop/DepthRaster.h"

#include <gtest/gtest.h>

using engine::Vector3;
using frontend::DepthRaster;

namespace {

constexpr uint32_t Clear = 0xff000000u, Red = 0xffff0000u, Blue = 0xff0000ffu;

class RenderRaster : public ::testing::Test {
protected:
    void SetUp() override {
        raster.Resize(100, 100);
        raster.SetProjection(50, 50, 50, 0.1f);
        raster.Clear(Clear);
    }
    // A camera-facing square of half-size `h` centred on the view axis at depth z.
    void Square(float z, float h, uint32_t c, bool translucent = false) {
        Square(z, h, c, translucent ? DepthRaster::Paint::Translucent : DepthRaster::Paint::Opaque);
    }
    void Square(float z, float h, uint32_t c, DepthRaster::Paint paint) {
        raster.Triangle({-h, -h, z}, {h, -h, z}, {h, h, z}, c, paint);
        raster.Triangle({-h, -h, z}, {h, h, z}, {-h, h, z}, c, paint);
    }
    DepthRaster raster;
};

}  // namespace

TEST_F(RenderRaster, NearerSurfaceWinsWhicheverIsDrawnFirst) {
    // Red: 10 pixels each way at depth 5; blue: 5 pixels at depth 3.
    Square(5, 1, Red);
    Square(3, 0.3f, Blue);
    EXPECT_EQ(raster.Pixel(50, 50), Blue);
    raster.Clear(Clear);
    Square(3, 0.3f, Blue);
    Square(5, 1, Red);
    EXPECT_EQ(raster.Pixel(50, 50), Blue);
    // Outside the small square the far one shows.
    EXPECT_EQ(raster.Pixel(50 + 8, 50), Red);
}

TEST_F(RenderRaster, PerspectiveShrinksWithDepth) {
    Square(2, 1, Red);   // half-size 1 at depth 2: 25 pixels each way
    EXPECT_EQ(raster.Pixel(50 + 23, 50), Red);
    EXPECT_EQ(raster.Pixel(50 + 27, 50), Clear);
    EXPECT_EQ(raster.Pixel(50, 50 - 23), Red);
}

TEST_F(RenderRaster, TrianglesCrossingTheNearPlaneAreCutNotMirrored) {
    // A floor below the eye running from behind the camera to far ahead.
    raster.Triangle({-50, -1, -20}, {50, -1, -20}, {50, -1, 60}, Red);
    raster.Triangle({-50, -1, -20}, {50, -1, 60}, {-50, -1, 60}, Red);
    EXPECT_EQ(raster.Pixel(50, 95), Red);    // just below the centre: floor
    EXPECT_EQ(raster.Pixel(50, 20), Clear);  // above the horizon: nothing
}

TEST_F(RenderRaster, FullyBehindTheEyeDrawsNothing) {
    Square(-3, 1, Red);
    for (int y = 0; y < 100; y += 5)
        for (int x = 0; x < 100; x += 5) ASSERT_EQ(raster.Pixel(x, y), Clear);
}

TEST_F(RenderRaster, TranslucentBlendsOverNearerTestedSurfacesWithoutHidingLaterOnes) {
    Square(5, 1, 0xff0000ffu);
    Square(4, 1, 0x80ff0000u, true);   // half red over blue
    const uint32_t mixed = raster.Pixel(50, 50);
    EXPECT_NEAR((mixed >> 16) & 255, 128, 2);
    EXPECT_NEAR(mixed & 255, 127, 2);
    Square(6, 2, 0x80ff0000u, true);   // behind the blue: no effect
    EXPECT_EQ(raster.Pixel(50, 50), mixed);
    Square(4.5f, 0.5f, 0xff00ff00u);   // opaque, behind the glass but drawn after it
    EXPECT_EQ(raster.Pixel(50, 50), 0xff00ff00u);
}

// A near blue wall over a far red player-sized square, with a window of 10 pixels about the centre
// that opens for what stands nearer than depth 4.
TEST_F(RenderRaster, AnOccluderShowsWhatLiesBehindItInsideTheWindowAndOnlyThere) {
    using Paint = DepthRaster::Paint;
    auto red = [](uint32_t p) { return (p >> 16) & 255; };
    auto blue = [](uint32_t p) { return p & 255; };
    struct Case {
        const char* what;
        bool window;
        float wallDepth;
        bool seeThrough;   // the centre shows mostly red
    };
    const Case cases[] = {
        {"a wall in front of the window's depth", true, 3, true},
        {"a wall behind the window's depth", true, 4.5f, false},
        {"no window", false, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        raster.Clear(Clear);
        if (c.window) raster.SetWindow(50, 50, 10, 4);
        // The wall goes first: what it leaves out is filled by whatever is drawn behind it later.
        Square(c.wallDepth, 1.5f, Blue, Paint::Occluder);
        Square(5, 2, Red);
        Square(c.wallDepth, 1.5f, Blue, Paint::Ghost);
        const uint32_t centre = raster.Pixel(50, 50);
        if (c.seeThrough) {
            EXPECT_GT(red(centre), 150);
            EXPECT_GT(blue(centre), 20) << "the wall is still hinted";
        } else {
            EXPECT_EQ(centre, Blue);
        }
        // Outside the window the wall is whole.
        EXPECT_EQ(raster.Pixel(50 + 14, 50), Blue);
    }
}
