/*
 * Writes small generated pictures to PNG files in the temp folder, reads them back through a test
 * decoder and compares every pixel. Each case's size, row pitch and pattern feed one picture
 * builder, whose buffer goes to the writer and then serves as the expected result. A separate test
 * covers paths that cannot be written, where the call must return false and leave the folder tree
 * as it was.
 */
#include "frontend/desktop/PngFile.h"

#include <gmock/gmock.h>

#include <gtest/gtest.h>

#include <random>

#include <unistd.h>

#include "frontend/PngTestDecoder.h"

namespace {

struct PngCase {
    const char* name;
    int width, height, pitch;
    int pattern;   // 0 flat, 1 gradient, 2 noise
};
// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
inline void PrintTo(const PngCase& c, std::ostream* out) { *out << c.name; }


class FrontendPng : public ::testing::TestWithParam<PngCase> {};

std::vector<uint32_t> Picture(const PngCase& c) {
    // Pitch counts pixels, not bytes. Padding past the width keeps this filler, so a writer that
    // ignored the pitch would fail the comparison: width 37 with pitch 40 leaves 3 per row.
    std::vector<uint32_t> px(static_cast<size_t>(c.pitch) * c.height, 0xdeadbeef);
    std::mt19937 rng(7);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            uint32_t v = 0xff204060u;
            // The max keeps a one-pixel-wide picture from dividing by zero. At width 37, x = 18
            // gives 18 * 255 / 36 = 127 red.
            if (c.pattern == 1) v = 0xff000000u | (uint32_t(x * 255 / std::max(1, c.width - 1)) << 16) | (uint32_t(y % 256) << 8) | 0x80;
            if (c.pattern == 2) v = 0xff000000u | (rng() & 0xffffffu);
            px[static_cast<size_t>(y) * c.pitch + x] = v;
        }
    return px;
}

}  // namespace

TEST_P(FrontendPng, DecodesBackToTheSamePixels) {
    const PngCase& c = GetParam();
    auto pixels = Picture(c);
    const auto file = std::filesystem::temp_directory_path() / ("brumalo-png-" + std::to_string(::getpid()) + c.name + ".png");
    std::string error;
    ASSERT_TRUE(frontend::PngFile::Write(file, c.width, c.height, pixels.data(), c.pitch, &error)) << error;
    DecodedPng png = DecodePngFile(file);
    // Removed before the checks, because a failing ASSERT leaves the test at once.
    std::filesystem::remove(file);
    ASSERT_EQ(png.error, "");
    ASSERT_EQ(png.width, c.width);
    ASSERT_EQ(png.height, c.height);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            ASSERT_EQ(png.At(x, y), pixels[static_cast<size_t>(y) * c.pitch + x] | 0xff000000u) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Pictures, FrontendPng,
                         ::testing::Values(PngCase{"OnePixel", 1, 1, 1, 0}, PngCase{"FlatWide", 64, 3, 64, 0},
                                           PngCase{"GradientWithPadding", 37, 21, 40, 1},
                                           PngCase{"Noise", 33, 17, 33, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// A picture goes where it was asked, or nowhere: no folder is made on the way.
TEST(FrontendPngFile, WritingIntoAMissingFolderFailsAndMakesNone) {
    auto dir = std::filesystem::temp_directory_path() / ("brumalo-png-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    uint32_t px[4] = {0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0xffffffffu};
    std::string error;
    ASSERT_TRUE(frontend::PngFile::Write(dir / "b.png", 2, 2, px, 2, &error)) << error;
    DecodedPng png = DecodePngFile(dir / "b.png");
    EXPECT_EQ(png.error, "");
    EXPECT_EQ(png.At(1, 1), 0xffffffffu);
    EXPECT_FALSE(frontend::PngFile::Write(dir / "a" / "b.png", 2, 2, px, 2, &error));
    EXPECT_THAT(error, ::testing::StartsWith("cannot write " + (dir / "a" / "b.png").string() + ": "));
    EXPECT_FALSE(std::filesystem::exists(dir / "a"));
    // Here the parent exists but is a regular file.
    EXPECT_FALSE(frontend::PngFile::Write(dir / "b.png" / "c.png", 2, 2, px, 2, &error));
    std::filesystem::remove_all(dir);
}
