// Frames drawn with SDL's software renderer, read back pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "TestWorld.h"
#include "engine/Animator.h"
#include "engine/CameraRig.h"
#include "engine/Scene.h"
#include "engine/Shape.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "frontend/ExitCode.h"
#include "frontend/PngTestDecoder.h"
#include "frontend/desktop/OffscreenFrame.h"
#include "frontend/desktop/SceneRenderer.h"
#include "frontend/desktop/ViewCamera.h"
#include "game/world/Tags.h"

using engine::Vector3;

namespace {

// Builds small scenes in memory, draws them off screen and judges the pictures by counting pixels
// of known colours. A fixture lays a grey floor and a magenta capsule as the player; a test places
// a camera rig, runs the world with Frames, then draws through a SceneRenderer into its own
// OffscreenFrame. Expected places come from the renderer's own projection or, where that
// projection is itself in question, from plain geometry. The command tests instead run the built
// program in a shell and look at its exit status, output and PNG.
constexpr int Width = 540, Height = 960;
const engine::Color PlayerColor{0.9f, 0.1f, 0.6f, 1};
const engine::Color FloorColor{0.45f, 0.5f, 0.45f, 1};
// Neither the floor nor the player is cyan, so in the label and ring tests a cyan pixel can be
// taken as drawn by the UI.
const engine::Color TextColor{0.0f, 1.0f, 1.0f, 1};

int R(uint32_t p) { return (p >> 16) & 255; }
int G(uint32_t p) { return (p >> 8) & 255; }
int B(uint32_t p) { return p & 255; }

// The colour under some amount of light: a common factor on every channel.
bool LitAs(uint32_t p, engine::Color c) {
    // Red alone gives the light factor, and green and blue must then agree with it. For
    // PlayerColor a red of 115 gives k = 115 / 229.5, about 0.5, so green must be near 13 and blue
    // near 77. The colour asked about needs a red above zero, which is why TextColor has a test of
    // its own below.
    const float k = R(p) / (255.0f * c.r);
    // Too dark a pixel would match nearly any hue within the tolerance of 14, so shades under 35%
    // are refused; the 5% above full light allows for rounding.
    if (k < 0.35f || k > 1.05f) return false;
    return std::abs(G(p) - 255.0f * c.g * k) < 14 && std::abs(B(p) - 255.0f * c.b * k) < 14;
}

// Loose bounds round pure (0, 255, 255), so that the partly blended edges of letters count too.
bool Cyanish(uint32_t p) { return R(p) < 90 && G(p) > 150 && B(p) > 150; }
bool Whitish(uint32_t p) { return R(p) > 200 && G(p) > 200 && B(p) > 200; }

class Screenshot : public TestWorld {
protected:
    void SetUp() override {
        engine::Platform::SetScreenSize(Width, Height);
        engine::Platform::SetSafeArea({0, 0, Width, Height});
        auto* floor = Make("Floor");
        auto* shape = floor->AddComponent<engine::Shape>();
        shape->size = {40, 0.1f, 40};
        // Half the thickness down, so that the floor's upper face lies at y = 0, where the
        // player's feet are.
        shape->center = {0, -0.05f, 0};
        shape->color = FloorColor;
        player = Make("Player");
        player->tag = Halvane::Brumalo::Tags::Player;
        auto* body = player->AddComponent<engine::Shape>();
        body->kind = engine::ShapeKind::Capsule;
        body->size = {0.8f, 1.8f, 0.8f};
        // Half the height of 1.8 m, which puts the feet at the object's origin and the top of the
        // head at y = 1.8; the tests below aim at 0.9 for the middle of the body.
        body->center = {0, 0.9f, 0};
        body->color = PlayerColor;
    }

    // The place goes on the transform but the angles, in degrees, on the rig's own field: {50, 0,
    // 0} looks 50 degrees down and {90, 0, 0} straight down. Snap comes last, once both are set.
    engine::CameraRig* Rig(Vector3 position, Vector3 rotation) {
        auto* rig = Make("Camera")->AddComponent<engine::CameraRig>();
        rig->transform().SetLocalPosition(position);
        rig->rotation = rotation;
        rig->Snap();
        return rig;
    }

    // Pixels of the player's colour within `radius` of (x, y).
    int PlayerPixelsNear(const frontend::OffscreenFrame& f, float x, float y, int radius) {
        int n = 0;
        // The area is a square, open at its far edges and cut to the frame, so a point near or
        // past the border never reads outside the picture. Around x = 270 a radius of 14 covers
        // columns 256 to 283.
        for (int py = std::max(0, int(y) - radius); py < std::min(Height, int(y) + radius); ++py)
            for (int px = std::max(0, int(x) - radius); px < std::min(Width, int(x) + radius); ++px)
                n += LitAs(f.Pixel(px, py), PlayerColor) ? 1 : 0;
        return n;
    }
    // From the centre, a radius of the full height reaches past all four borders, and the clipping
    // cuts it down to exactly the whole frame.
    int PlayerPixelsAnywhere(const frontend::OffscreenFrame& f) { return PlayerPixelsNear(f, Width / 2, Height / 2, Height); }

    engine::SceneObject* player = nullptr;
};

}  // namespace

TEST_F(Screenshot, FrameShowsFloorAndIsNotBlank) {
    Rig({0, 12, -10}, {50, 0, 0});
    Frames(2);
    frontend::OffscreenFrame frame(Width, Height);
    frontend::SceneRenderer renderer(frame);
    renderer.Draw();
    int floorPixels = 0;
    // One pixel to compare the rest with: a picture of a single colour, whatever that colour is,
    // leaves varies false.
    const uint32_t corner = frame.Pixel(0, 0);
    bool varies = false;
    // Every fourth pixel both ways is enough here: 135 by 240 samples, of which over a third,
    // 10800, must be floor.
    for (int y = 0; y < Height; y += 4)
        for (int x = 0; x < Width; x += 4) {
            floorPixels += LitAs(frame.Pixel(x, y), FloorColor) ? 1 : 0;
            varies |= frame.Pixel(x, y) != corner;
        }
    EXPECT_TRUE(varies);
    // A 40 m floor seen from 12 m up fills most of the lower screen.
    EXPECT_GT(floorPixels, (Width / 4) * (Height / 4) / 3);
    EXPECT_GT(renderer.TrianglesDrawn(), 0u);
}

// Straight down from above the origin, north up the screen: where the player must be does not
// depend on the renderer's own projection.
struct TopDownCase {
    const char* name;
    float x, z;   // the player's place on the floor
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes, so it has to stay in the same namespace as TopDownCase.
inline void PrintTo(const TopDownCase& c, std::ostream* out) { *out << c.name; }


class ScreenshotTopDown : public Screenshot, public ::testing::WithParamInterface<TopDownCase> {};

TEST_P(ScreenshotTopDown, PlayerAppearsWhereItStands) {
    const auto& c = GetParam();
    // The rig stays over the origin while the player moves, so the offset on screen comes from the
    // player's place alone.
    player->transform().SetLocalPosition({c.x, 0, c.z});
    Rig({0, 20, 0}, {90, 0, 0});
    Frames(1);
    frontend::OffscreenFrame frame(Width, Height);
    frontend::SceneRenderer renderer(frame);
    renderer.Draw();
    // The lens's angle across the 960-pixel side; the capsule's top is 1.8 m nearer than the floor.
    const float focal = Height * 0.5f / std::tan(frontend::ViewCamera::LongSideFov * 0.5f * engine::Deg2Rad);
    // 18.2 m to the top of the head. The feet, at 20 m, project a little nearer the centre, so a
    // player away from the origin shows some of its side in that direction.
    const float depth = 20 - 1.8f;
    // East adds to the column, but north takes away from the row, since rows count downwards: z =
    // 5 lands above row 480.
    const float sx = Width * 0.5f + c.x / depth * focal, sy = Height * 0.5f - c.z / depth * focal;
    // The box holds 28 by 28 = 784 pixels, so 150 proves a solid patch and still leaves room for
    // the capsule's round outline and its slanted side.
    EXPECT_GT(PlayerPixelsNear(frame, sx, sy, 14), 150) << "expected near " << sx << "," << sy;
    // ... and nowhere else.
    EXPECT_LT(PlayerPixelsAnywhere(frame) - PlayerPixelsNear(frame, sx, sy, 40), 5);
}

// One case at the centre, one along each axis and one negative on both, so that swapped axes or a
// flipped sign would miss the box. The last argument ends each test's name with the case's own,
// which must therefore be letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Places, ScreenshotTopDown,
                         ::testing::Values(TopDownCase{"Centre", 0, 0}, TopDownCase{"East", 4, 0},
                                           TopDownCase{"North", 0, 5}, TopDownCase{"SouthWest", -3, -4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Screenshot, FollowingRigKeepsPlayerAtItsProjectedPlace) {
    // The starting position does not matter, since the target and offset set below decide where
    // the rig goes.
    auto* rig = Rig({}, {50, 20, 0});
    rig->target = &player->transform();
    rig->offset = {-4, 10, -8};
    player->transform().SetLocalPosition({6, 0, 9});
    Frames(2);
    frontend::OffscreenFrame frame(Width, Height);
    frontend::SceneRenderer renderer(frame);
    renderer.Draw();
    engine::Vector2 at;
    // The assertion stops the test if the point cannot be projected, so that no pixels are counted
    // round a meaningless place.
    ASSERT_TRUE(renderer.View().Project(player->transform().position() + Vector3{0, 0.9f, 0}, at));
    EXPECT_GT(PlayerPixelsNear(frame, at.x, at.y, 20), 200);
    // The view sits where the rig follows to: the target plus the offset.
    EXPECT_NEAR(renderer.View().Eye().x, 2, 1e-3);
    // {6, 0, 9} plus {-4, 10, -8} is {2, 10, 1}. The offset is added along the world's axes, not
    // turned by the rig's 20 degrees of yaw.
    EXPECT_NEAR(renderer.View().Eye().z, 1, 1e-3);
}

TEST_F(Screenshot, PlayingStateIsWrittenOverTheCharacterOnlyWhenAsked) {
    Rig({0, 20, 0}, {90, 0, 0});
    player->transform().SetLocalPosition({0, 0, 0});
    Frames(1);
    // Counts near-white pixels in a box 120 wide and 45 high about a point 2.75 m above the
    // player's feet. Each call has a fresh frame and renderer, so the overlay setting of one call
    // cannot leak into the next.
    auto whiteAbove = [&](bool states = false) {
        frontend::OffscreenFrame frame(Width, Height);
        frontend::SceneRenderer renderer(frame);
        renderer.ShowStates(states);
        renderer.Draw();
        engine::Vector2 head;
        // EXPECT and not ASSERT, because the lambda returns a number and a fatal assertion can
        // only stand in a function returning void.
        EXPECT_TRUE(renderer.View().Project(player->transform().position() + Vector3{0, 2.75f, 0}, head));
        int n = 0;
        for (int y = int(head.y) - 40; y < int(head.y) + 5; ++y)
            for (int x = int(head.x) - 60; x < int(head.x) + 60; ++x) n += Whitish(frame.Pixel(x, y)) ? 1 : 0;
        return n;
    };
    // The baseline is taken before the player has an animator, so whatever is white in the scene
    // by itself is left out of both comparisons below.
    const int before = whiteAbove();
    auto* animator = player->AddComponent<engine::Animator>();
    animator->Play("Walk");
    Frames(1);
    // A developer's overlay: off unless asked for.
    EXPECT_LT(whiteAbove(false), before + 5);
    EXPECT_GT(whiteAbove(true), before + 30);
}

TEST_F(Screenshot, AWallBetweenTheCameraAndThePlayerLeavesThePlayerInSight) {
    Rig({0, 12, -10}, {50, 0, 0});
    struct Case {
        const char* what;
        float wallZ;      // the wall runs east-west here, 2.5 m tall
        bool hides;
    };
    // The line from the camera to the middle of the body passes z = -0.8 at a height of about 0.9
    // + 0.8 * 1.11 = 1.8 m, under the wall's top of 2.5 m, so that wall hides it. A wall at z =
    // 1.5 stands behind the player and hides nothing.
    const Case cases[] = {{"just south of the player", -0.8f, true}, {"north of the player", 1.5f, false}};
    auto* wall = Make("Wall");
    auto* shape = wall->AddComponent<engine::Shape>();
    shape->size = {6, 2.5f, 0.2f};
    shape->center = {0, 1.25f, 0};
    shape->color = {0.55f, 0.35f, 0.2f, 1};
    shape->obstacle = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wall->transform().SetLocalPosition({0, 0, c.wallZ});
        Frames(1);
        frontend::OffscreenFrame frame(Width, Height);
        frontend::SceneRenderer renderer(frame);
        renderer.Draw();
        EXPECT_EQ(renderer.PlayerWasHidden(), c.hides);
        engine::Vector2 at;
        ASSERT_TRUE(renderer.View().Project(player->transform().position() + Vector3{0, 0.9f, 0}, at));
        // The same count is asked in both cases: even behind the wall the player has to show in
        // its own colour, not as a faint hint.
        EXPECT_GT(PlayerPixelsNear(frame, at.x, at.y, 30), 300);
    }
}

TEST_F(Screenshot, LabelTextLandsInsideItsRectangle) {
    Rig({0, 12, -10}, {50, 0, 0});
    auto* canvasObject = Make("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    canvas->scaleMode = engine::ui::ScaleMode::ConstantPixelSize;
    auto* labelObject = Make("Title", canvasObject);
    auto& rt = engine::ui::RectTransform::Of(*labelObject);
    // With anchors and pivot at zero, anchoredPosition is the rectangle's lower-left corner and
    // sizeDelta its whole size: x from 60 to 380 and y from 700 to 780, which is rows 180 to 260
    // of the frame.
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = {60, 700};
    rt.sizeDelta = {320, 80};
    auto* label = labelObject->AddComponent<engine::ui::Label>();
    label->text = "Brumalo";
    label->fontSize = 48;
    label->color = TextColor;
    label->alignment = engine::ui::TextAlignment::MiddleLeft;
    Frames(1);

    frontend::OffscreenFrame frame(Width, Height);
    frontend::SceneRenderer renderer(frame);
    renderer.Draw();
    const engine::ui::Rect r = rt.ScreenRect();
    // The UI's origin is the lower-left corner; the frame's rows run down from the top.
    const int left = int(r.xMin()), right = int(r.xMax()), top = Height - int(r.yMax()), bottom = Height - int(r.yMin());
    int inside = 0, outside = 0, leftHalf = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            if (!Cyanish(frame.Pixel(x, y))) continue;
            // The conversion to int drops fractions, so one pixel of slack is given on each side.
            if (x >= left - 1 && x <= right + 1 && y >= top - 1 && y <= bottom + 1) {
                ++inside;
                leftHalf += x < (left + right) / 2 ? 1 : 0;
            } else {
                ++outside;
            }
        }
    EXPECT_GT(inside, 400);
    EXPECT_EQ(outside, 0);
    // Left-aligned: the text starts at the rectangle's left edge.
    EXPECT_GT(leftHalf, inside / 2);
}

TEST(ScreenshotCommand, WritesAPngOfTheRequestedSize) {
    // The process id keeps test runs going on at the same time out of each other's folders. A
    // failed assertion leaves before the last remove_all, so out.txt is then still there to read.
    const auto dir = std::filesystem::temp_directory_path() / ("brumalo-shot-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "inn.png";
    const std::string command = std::string(BRUMALO_BINARY) + " --profile " + (dir / "profile").string() +
                                " --screenshot " + file.string() + " --seconds 0.5 --size 270x480 > " +
                                (dir / "out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    DecodedPng png = DecodePngFile(file);
    // An empty error means the file was decoded; the size and pixels are looked at only after
    // that.
    ASSERT_EQ(png.error, "");
    EXPECT_EQ(png.width, 270);
    EXPECT_EQ(png.height, 480);
    // A flat or nearly flat picture has few distinct colours, so this tells a drawn scene from a
    // cleared one.
    std::set<uint32_t> colours(png.pixels.begin(), png.pixels.end());
    EXPECT_GT(colours.size(), 10u);
    std::filesystem::remove_all(dir);
}

TEST(ScreenshotCommand, APosedNotchAndHomeBarAreBlackAndTheScreensKeepClearOfThem) {
    const auto dir = std::filesystem::temp_directory_path() / ("brumalo-safe-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "safe.png";
    const std::string command = std::string(BRUMALO_BINARY) + " --profile " + (dir / "profile").string() +
                                " --screenshot " + file.string() + " --seconds 0.5 --safe-area 60,40 > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    DecodedPng png = DecodePngFile(file);
    ASSERT_EQ(png.error, "");
    // Pixels lie row after row from the top; the mask drops the alpha byte, so only the colour
    // decides.
    auto black = [&](int x, int y) { return (png.pixels[static_cast<size_t>(y) * png.width + x] & 0xffffff) == 0; };
    auto blackRow = [&](int y) {
        for (int x = 0; x < png.width; ++x)
            if (!black(x, y)) return false;
        return true;
    };
    // The two bars are rows 0 to 59 and the last 40. Both edges of each are checked here, and the
    // next row inward must then hold something that is not black, which pins the sizes to the
    // pixel.
    for (int y : {0, 30, 59, png.height - 40, png.height - 1}) EXPECT_TRUE(blackRow(y)) << "row " << y;
    EXPECT_FALSE(blackRow(60));
    EXPECT_FALSE(blackRow(png.height - 41));
    std::filesystem::remove_all(dir);
}

// Where no OpenGL ES 3 context can be made (here: EGL finds no driver), the screenshot and the
// window each say so in one line and end with their own exit code, writing nothing.
TEST(ScreenshotCommand, WithoutOpenGlTheScreenshotAndTheWindowSaySoInOneLine) {
    const auto dir = std::filesystem::temp_directory_path() / ("brumalo-nogl-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Written before the command, the assignment holds for that one process and leaves the test's
    // own environment alone.
    const std::string noDriver = "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/egl_vendor.json ";
    for (const std::string& arguments : {"--screenshot " + (dir / "never.png").string() + " --seconds 0.2",
                                         std::string("--seconds 1")}) {
        SCOPED_TRACE(arguments);
        // The offscreen video driver lets the window run start without a display. The order of the
        // redirections matters: stderr first goes to the pipe, then stdout alone is thrown away;
        // the other way round both would be lost.
        const std::string command = noDriver + "SDL_VIDEODRIVER=offscreen '" BRUMALO_BINARY "' --profile " +
                                    (dir / "profile").string() + " " + arguments + " 2>&1 >/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string said;
        char buffer[512];
        // Reads until the program closes its end, so the whole message is held before pclose waits
        // for the exit status.
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) said.append(buffer, n);
        const int status = pclose(pipe);
        // A program killed by a signal has no exit code, so a crash fails here and is not mistaken
        // for an orderly end.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), frontend::Code(frontend::ExitCode::NoGl));
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("OpenGL ES 3"), std::string::npos) << said;
        EXPECT_FALSE(std::filesystem::exists(dir / "never.png"));
    }
    std::filesystem::remove_all(dir);
}

TEST(ScreenshotCommand, RejectsAMalformedSize) {
    const std::string command = std::string(BRUMALO_BINARY) + " --screenshot /tmp/never.png --size 540by960 > /dev/null 2>&1";
    // Any failure will do: unlike the run without OpenGL, no particular exit code is asked for.
    EXPECT_NE(std::system(command.c_str()), 0);
}

TEST_F(Screenshot, WorldSpaceLabelIsDrawnWhereItStandsInTheInn) {
    Rig({0, 6, -10}, {25, 0, 0});
    auto* sign = Make("Sign");
    sign->transform().SetLocalPosition({1, 2.5f, 0});
    auto* canvas = sign->AddComponent<engine::ui::Canvas>();
    canvas->renderMode = engine::ui::RenderMode::WorldSpace;
    canvas->worldSize = {2, 0.6f};
    // 2 m by 0.6 m at 100 units a metre makes a canvas of 200 by 60 units, so the font size of 50
    // stands for half a metre.
    canvas->unitsPerMetre = 100;
    auto* text = Make("Text", sign);
    engine::ui::RectTransform::Of(*text).Stretch();
    auto* label = text->AddComponent<engine::ui::Label>();
    label->text = "Open";
    label->fontSize = 50;
    label->color = TextColor;
    Frames(1);

    frontend::OffscreenFrame frame(Width, Height);
    frontend::SceneRenderer renderer(frame);
    renderer.Draw();
    // The sign's corners, 2 m by 0.6 m about its object, on the screen.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    // Seen from above the sign's outline need not be upright on screen, so all four corners are
    // projected and the box around them is used.
    for (Vector3 corner : {Vector3{0, 2.2f, 0}, Vector3{2, 2.2f, 0}, Vector3{0, 2.8f, 0}, Vector3{2, 2.8f, 0}}) {
        engine::Vector2 p;
        ASSERT_TRUE(renderer.View().Project(corner, p));
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    int inside = 0, outside = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            // Text pixels are sorted into the two counters by that box, widened by 2 pixels for
            // soft edges.
            if (!Cyanish(frame.Pixel(x, y))) continue;
            (x >= x0 - 2 && x <= x1 + 2 && y >= y0 - 2 && y <= y1 + 2 ? inside : outside)++;
        }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

// A progress ring is drawn as a band round its middle, not a filled square: a full ring leaves
// its middle and its rectangle's corners clear, and half a ring only one side of the band.
TEST_F(Screenshot, AProgressRingIsABandNotASquare) {
    Rig({0, 12, -10}, {50, 0, 0});
    auto* canvasObject = Make("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    canvas->scaleMode = engine::ui::ScaleMode::ConstantPixelSize;
    auto* ringObject = Make("Ring", canvasObject);
    auto& rt = engine::ui::RectTransform::Of(*ringObject);
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = {170, 380};
    rt.sizeDelta = {200, 200};
    auto* ring = ringObject->AddComponent<engine::ui::Image>();
    ring->type = engine::ui::ImageType::Filled;
    ring->fillMethod = engine::ui::FillMethod::Radial360;
    ring->fillOrigin = engine::ui::FillOrigin::Top;
    ring->color = TextColor;
    struct Case {
        float fill;
        // Half a ring filled from the top through the left covers the left probe and leaves the
        // right one empty; a full ring covers both.
        bool left, right;   // the band at the ring's left and right middles
    };
    for (const Case& c : {Case{1, true, true}, Case{0.5f, true, false}}) {
        SCOPED_TRACE(c.fill);
        ring->SetFillAmount(c.fill);
        ring->fillClockwise = false;   // from the top through the left
        Frames(1);
        frontend::OffscreenFrame frame(Width, Height);
        frontend::SceneRenderer renderer(frame);
        renderer.Draw();
        // Centre (270, 960 - 480); radius 100; the band from 62 to 100.
        const int cx = 270, cy = Height - 480;
        EXPECT_FALSE(Cyanish(frame.Pixel(cx, cy))) << "the middle is clear";
        // 95 across and 95 up is about 134 pixels from the centre: beyond the radius of 100, yet
        // still within the 200-pixel square.
        EXPECT_FALSE(Cyanish(frame.Pixel(cx - 95, cy - 95))) << "a corner of the square is clear";
        // 82 pixels out is about the middle of the band, well away from both of its edges.
        EXPECT_EQ(Cyanish(frame.Pixel(cx - 82, cy)), c.left);
        EXPECT_EQ(Cyanish(frame.Pixel(cx + 82, cy)), c.right);
    }
}
