#pragma once
// Text as SDL textures, shaped by SDL2_ttf from the system DejaVu font. Textures are rendered
// white and tinted when drawn.
//
// World-space labels change their on-screen size every frame as the camera moves, so sizes are
// snapped to a short ladder of steps and the texture is drawn scaled to the exact size: a label
// keeps one texture while it is near a step, and only a few dozen fonts ever open. Both caches
// are bounded: fonts by count (least recently used closed first), textures by age and count.
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <tuple>

#include <SDL.h>
#include <SDL_ttf.h>

namespace frontend {

class TextRenderer {
public:
    static constexpr const char* FontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr int MinPixelSize = 4, MaxPixelSize = 256;
    static constexpr int ExactUpTo = 24;           // sizes up to this are drawn at their own size
    static constexpr size_t MaxFonts = 32;          // open fonts kept; each holds its glyph cache
    static constexpr size_t MaxTextures = 1024;     // rendered texts kept
    static constexpr int64_t KeepFrames = 120;      // a text not drawn for this many frames is dropped

    // Throws std::runtime_error naming the font file when it cannot be opened.
    explicit TextRenderer(SDL_Renderer* renderer);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    struct Texture {
        SDL_Texture* texture = nullptr;   // null for empty text
        int width = 0, height = 0;
    };
    // White text at exactly `pixelSize` (clamped); wrapWidth 0 keeps it on one line (a newline
    // still breaks it). outline in pixels draws the glyphs' outline only, to go beneath the text.
    Texture Text(const std::string& text, int pixelSize, int wrapWidth = 0, int outline = 0);

    // A label's text for a box: `fontSize` and `boxWidth` in the label's own units, `pixelsPerUnit`
    // how large a unit comes out on screen. Rendered at the step of the exact size and drawn at
    // `scale`; lines break only between words, and a word wider than the box shrinks
    // the whole text until it fits. `edge` is the outline's texture when outlineWidth > 0.
    struct Block {
        Texture body, edge;
        float scale = 1;    // texture pixels to screen pixels
        int outline = 0;    // the outline's width in texture pixels
    };
    Block Label(const std::string& text, float fontSize, float pixelsPerUnit, float boxWidth, float outlineWidth);

    // The size a text of `pixelSize` is rendered at: the nearest pixel while small, else the least step above.
    static int Step(float pixelSize);

    void EndFrame();   // ages the textures; drops those not asked for in KeepFrames frames
    size_t FontsOpen() const { return fonts.size(); }
    size_t TexturesHeld() const { return cache.size(); }

private:
    TTF_Font* Font(int pixelSize, int outline);
    int WidestWord(TTF_Font* font, const std::string& text) const;
    void DropOldest();

    using FontKey = std::pair<int, int>;   // pixel size, outline
    struct OpenFont {
        TTF_Font* font = nullptr;
        std::list<FontKey>::iterator use;   // place in the recency list
    };
    struct Entry {
        Texture texture;
        int64_t lastFrame = 0;
    };
    SDL_Renderer* renderer;
    std::map<FontKey, OpenFont> fonts;
    std::list<FontKey> fontUse;   // most recently used first
    std::map<std::tuple<std::string, int, int, int>, Entry> cache;
    int64_t frame = 0;
};

}  // namespace frontend
