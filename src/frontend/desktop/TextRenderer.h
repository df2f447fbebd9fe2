#pragma once
// Text laid out glyph by glyph with SDL2_ttf from the system DejaVu font, for a glyph atlas to
// draw: where each glyph's picture goes in a block of lines, and the glyph's picture itself.
//
// World-space labels change their on-screen size every frame as the camera moves, so sizes are
// snapped to a short ladder of steps and the block is drawn scaled to the exact size: a label
// keeps one layout while it is near a step, and only a few dozen fonts ever open. Both caches
// are bounded: fonts by count (least recently used closed first), layouts by age and count.
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

namespace frontend {

class TextRenderer {
public:
    static constexpr const char* FontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr int MinPixelSize = 4, MaxPixelSize = 256;
    static constexpr int ExactUpTo = 24;           // sizes up to this are drawn at their own size
    static constexpr size_t MaxFonts = 32;          // open fonts kept; each holds its glyph cache
    static constexpr size_t MaxLayouts = 1024;      // laid-out texts kept
    static constexpr int64_t KeepFrames = 120;      // a text not drawn for this many frames is dropped

    // Throws std::runtime_error naming the font file when it cannot be opened.
    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    struct PlacedGlyph {
        uint32_t code;   // Unicode
        int x, y;        // top-left of the glyph's picture in the block
    };
    // A block of white text `size` pixels high (its font's step), `outline` pixels of outline
    // only when that is not 0 (drawn beneath the text, `outline` up and left of it).
    struct Layout {
        std::vector<PlacedGlyph> glyphs;
        int width = 0, height = 0;
        int size = 0, outline = 0;
    };
    // At exactly `pixelSize` (clamped); wrapWidth 0 keeps it on one line (a newline still breaks
    // it), else lines break between words at that width. Null for empty text. The pointer holds
    // until EndFrame.
    const Layout* Text(const std::string& text, int pixelSize, int wrapWidth = 0, int outline = 0);

    // A label's text for a box: `fontSize` and `boxWidth` in the label's own units, `pixelsPerUnit`
    // how large a unit comes out on screen. Laid out at the step of the exact size and drawn at
    // `scale`; lines break only between words, and a word wider than the box shrinks
    // the whole text until it fits. `edge` is the outline's layout when outlineWidth > 0.
    struct Block {
        const Layout* body = nullptr;
        const Layout* edge = nullptr;
        float scale = 1;    // layout pixels to screen pixels
        int outline = 0;    // the outline's width in layout pixels
    };
    Block Label(const std::string& text, float fontSize, float pixelsPerUnit, float boxWidth, float outlineWidth);

    // One glyph's picture, white with coverage in alpha (ARGB8888), for the atlas; null when the
    // font lacks it. The caller frees it.
    SDL_Surface* RenderGlyph(int size, int outline, uint32_t code);

    // The size a text of `pixelSize` is laid out at: the nearest pixel while small, else the least step above.
    static int Step(float pixelSize);

    void EndFrame();   // ages the layouts; drops those not asked for in KeepFrames frames
    size_t FontsOpen() const { return fonts.size(); }
    size_t LayoutsHeld() const { return cache.size(); }

private:
    TTF_Font* Font(int pixelSize, int outline);
    int WidestWord(TTF_Font* font, const std::string& text);
    Layout Lay(TTF_Font* font, const std::string& text, int wrapWidth, int outline);
    void DropOldest();

    using FontKey = std::pair<int, int>;   // pixel size, outline
    struct OpenFont {
        TTF_Font* font = nullptr;
        std::list<FontKey>::iterator use;   // place in the recency list
    };
    struct Entry {
        Layout layout;
        int64_t lastFrame = 0;
    };
    std::map<FontKey, OpenFont> fonts;
    std::list<FontKey> fontUse;   // most recently used first
    std::map<std::tuple<std::string, int, int, int>, Entry> cache;
    int64_t frame = 0;
};

}  // namespace frontend
