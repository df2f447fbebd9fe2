// Text for labels whose on-screen size changes every frame (world-space signs as the camera
// moves): a bounded number of fonts and textures however many sizes are asked for, sizes snapped
// to a short ladder, and words kept whole in boxes narrower than a word.
#include <gtest/gtest.h>

#include <set>

#include "frontend/desktop/GlyphAtlas.h"
#include "frontend/desktop/OffscreenFrame.h"
#include "frontend/desktop/TextRenderer.h"

using frontend::TextRenderer;

namespace {

TEST(TextRenderer, SizesSnapToAFewStepsAtOrAboveTheExactSize) {
    std::set<int> steps;
    for (float size = 4; size <= 256; size += 0.37f) {
        const int step = TextRenderer::Step(size);
        EXPECT_GE(step + 0.5f, size) << size;
        EXPECT_LE(step, size * 1.2f + 1) << size;   // drawn at most a fifth smaller
        steps.insert(step);
    }
    EXPECT_LE(steps.size(), 40u);
    EXPECT_EQ(TextRenderer::Step(1000), TextRenderer::MaxPixelSize);
}

TEST(TextRenderer, ASignSeenAtEverySizeKeepsTheCachesBounded) {
    TextRenderer text;
    // A camera gliding in and out: the sign's size never repeats exactly.
    for (int i = 0; i < 3000; ++i) {
        const float pixelsPerUnit = 0.1f + 0.9f * static_cast<float>(i % 997) / 997.0f;
        auto block = text.Label("CASH", 50, pixelsPerUnit, 300, 6);
        ASSERT_NE(block.body, nullptr) << i;
        text.Text("1.2K " + std::to_string(i % 50), 10 + i % 200);   // and plain texts of every size
        text.EndFrame();
        ASSERT_LE(text.FontsOpen(), TextRenderer::MaxFonts);
        ASSERT_LE(text.LayoutsHeld(), TextRenderer::MaxLayouts);
    }
}

TEST(TextRenderer, WordsStayWholeAndShrinkToANarrowBox) {
    TextRenderer text;
    const auto oneLine = text.Label("CASH", 50, 1, 0, 0);
    ASSERT_NE(oneLine.body, nullptr);
    struct Case {
        const char* text;
        float boxWidth;   // label units, the font is 50
        int lines;
    };
    for (const Case& c : {Case{"CASH", 60, 1}, Case{"CASH", 400, 1}, Case{"Let cars in", 150, 3}, Case{"Let cars in", 60, 3}, Case{"Let cars in", 600, 1}}) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.boxWidth));
        const auto block = text.Label(c.text, 50, 1, c.boxWidth, 0);
        ASSERT_NE(block.body, nullptr);
        const int lineHeight = oneLine.body->height;
        EXPECT_NEAR(block.body->height, c.lines * lineHeight, lineHeight / 2);
        EXPECT_LE(block.body->width * block.scale, c.boxWidth + 1) << "fits its box";
    }
}

}  // namespace

// The glyph atlas is bounded: glyphs of ever new sizes fill it until it says so, and once cleared
// it holds glyphs again, at the places it hands out inside the texture.
TEST(GlyphAtlas, FillsUpSaysSoAndStartsAgainWhenCleared) {
    frontend::OffscreenFrame frame(8, 8);   // for the GL context
    TextRenderer text;
    frontend::GlyphAtlas atlas;
    const frontend::GlyphAtlas::Entry* last = nullptr;
    int packed = 0;
    for (int size = TextRenderer::MinPixelSize; size <= TextRenderer::MaxPixelSize && packed < 100000; ++size)
        for (uint32_t code = 'A'; code <= 'Z'; ++code) {
            last = atlas.Find(text, size, 0, code);
            if (!last) break;
            ASSERT_GT(last->width, 0);
            EXPECT_GE(last->u0, 0.0f);
            EXPECT_LE(last->u1, 1.0f);
            EXPECT_LE(last->v1, 1.0f);
            ++packed;
        }
    ASSERT_EQ(last, nullptr) << "every size of the alphabet fits in one atlas? " << packed;
    EXPECT_GT(packed, 300);
    atlas.Clear();
    EXPECT_EQ(atlas.GlyphsHeld(), 0u);
    const auto* again = atlas.Find(text, TextRenderer::MaxPixelSize, 0, 'W');
    ASSERT_NE(again, nullptr);
    EXPECT_GT(again->width, 100);
}
