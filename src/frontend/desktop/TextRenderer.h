#pragma once
// Text as SDL textures, shaped by SDL2_ttf from the system DejaVu font. Textures are rendered
// white and tinted when drawn, cached by text, size, wrap width and outline, and dropped once a
// frame passes without them.
#include <map>
#include <string>
#include <tuple>

#include <SDL.h>
#include <SDL_ttf.h>

namespace frontend {

class TextRenderer {
public:
    static constexpr const char* FontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Throws std::runtime_error naming the font file when it cannot be opened.
    explicit TextRenderer(SDL_Renderer* renderer);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    struct Texture {
        SDL_Texture* texture = nullptr;   // null for empty text
        int width = 0, height = 0;
    };
    // White text; wrapWidth 0 keeps it on one line (a newline still breaks it). outline in pixels
    // draws the glyphs' outline only, to be drawn beneath the plain text.
    Texture Text(const std::string& text, int pixelSize, int wrapWidth = 0, int outline = 0);
    void EndFrame();   // forgets textures not asked for since the last call

private:
    TTF_Font* Font(int pixelSize, int outline);
    struct Entry {
        Texture texture;
        bool used = true;
    };
    SDL_Renderer* renderer;
    std::map<std::pair<int, int>, TTF_Font*> fonts;
    std::map<std::tuple<std::string, int, int, int>, Entry> cache;
};

}  // namespace frontend
