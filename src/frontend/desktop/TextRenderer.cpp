#include "frontend/desktop/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace frontend {

TextRenderer::TextRenderer(SDL_Renderer* r) : renderer(r) {
    if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    // Open the common size now so that a missing font is reported at start, not at the first label.
    if (!Font(16, 0))
        throw std::runtime_error(std::string("cannot open the font ") + FontPath + " (" + TTF_GetError() +
                                 "); install fonts-dejavu-core");
}

TextRenderer::~TextRenderer() {
    for (auto& [key, entry] : cache)
        if (entry.texture.texture) SDL_DestroyTexture(entry.texture.texture);
    for (auto& [key, open] : fonts) TTF_CloseFont(open.font);
}

// Small sizes to the nearest pixel, drawn unscaled (scaling blurs thin strokes most); larger ones
// a quarter octave apart (19 %): under forty steps from 4 to 256, and a text drawn scaled to its
// exact size shrinks by at most a fifth.
int TextRenderer::Step(float pixelSize) {
    constexpr float Exact = ExactUpTo;
    const float size = std::clamp(pixelSize, float(MinPixelSize), float(MaxPixelSize));
    if (size <= Exact) return static_cast<int>(std::lround(size));
    const float quarters = std::ceil(4 * std::log2(size / Exact) - 1e-3f);
    return std::min(MaxPixelSize, static_cast<int>(std::lround(Exact * std::exp2(quarters / 4))));
}

TTF_Font* TextRenderer::Font(int pixelSize, int outline) {
    const FontKey key{pixelSize, outline};
    if (auto it = fonts.find(key); it != fonts.end()) {
        fontUse.splice(fontUse.begin(), fontUse, it->second.use);
        return it->second.font;
    }
    TTF_Font* font = TTF_OpenFont(FontPath, pixelSize);
    if (!font) return nullptr;
    if (outline > 0) TTF_SetFontOutline(font, outline);
    // Textures already made do not need their font: the least recently used one can go.
    if (fonts.size() >= MaxFonts) {
        const FontKey old = fontUse.back();
        fontUse.pop_back();
        TTF_CloseFont(fonts[old].font);
        fonts.erase(old);
    }
    fontUse.push_front(key);
    fonts[key] = {font, fontUse.begin()};
    return font;
}

TextRenderer::Texture TextRenderer::Text(const std::string& text, int pixelSize, int wrapWidth, int outline) {
    if (text.empty()) return {};
    pixelSize = std::clamp(pixelSize, MinPixelSize, MaxPixelSize);
    auto key = std::make_tuple(text, pixelSize, wrapWidth, outline);
    if (auto it = cache.find(key); it != cache.end()) {
        it->second.lastFrame = frame;
        return it->second.texture;
    }
    Texture result;
    if (TTF_Font* font = Font(pixelSize, outline)) {
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* surface = wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, wrapWidth)
                                             : TTF_RenderUTF8_Blended(font, text.c_str(), white);
        if (surface) {
            result.texture = SDL_CreateTextureFromSurface(renderer, surface);
            result.width = surface->w;
            result.height = surface->h;
            if (result.texture) {
                SDL_SetTextureBlendMode(result.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(result.texture, SDL_ScaleModeLinear);
            }
            SDL_FreeSurface(surface);
        }
    }
    if (cache.size() >= MaxTextures) DropOldest();
    cache[key] = {result, frame};
    return result;
}

int TextRenderer::WidestWord(TTF_Font* font, const std::string& text) const {
    int widest = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of(" \n", start);
        if (end == std::string::npos) end = text.size();
        if (end > start) {
            int w = 0, h = 0;
            if (TTF_SizeUTF8(font, text.substr(start, end - start).c_str(), &w, &h) == 0) widest = std::max(widest, w);
        }
        start = end + 1;
    }
    return widest;
}

TextRenderer::Block TextRenderer::Label(const std::string& text, float fontSize, float pixelsPerUnit, float boxWidth,
                                        float outlineWidth) {
    Block block;
    const float exact = fontSize * pixelsPerUnit;
    if (text.empty() || fontSize <= 0 || exact < MinPixelSize) return block;
    const int step = Step(exact);
    const float unitsToStep = static_cast<float>(step) / fontSize;   // label units to texture pixels
    block.scale = step <= ExactUpTo ? 1.0f : exact / static_cast<float>(step);
    int wrap = static_cast<int>(std::lround(boxWidth * unitsToStep));
    if (TTF_Font* font = Font(step, 0); font && wrap > 0) {
        // Wrapping narrower than a word would break it: wrap at the word and shrink to the box.
        const int widest = WidestWord(font, text);
        if (widest > wrap) {
            block.scale *= static_cast<float>(wrap) / static_cast<float>(widest);
            wrap = widest;
        }
    }
    // A box that holds the whole text on one line needs no wrapping.
    if (text.find_first_of(" \n") == std::string::npos) wrap = 0;
    block.body = Text(text, step, wrap);
    if (outlineWidth > 0) {
        block.outline = std::max(1, static_cast<int>(std::lround(outlineWidth * unitsToStep)));
        block.edge = Text(text, step, wrap, block.outline);
    }
    return block;
}

void TextRenderer::DropOldest() {
    auto oldest = cache.begin();
    for (auto it = cache.begin(); it != cache.end(); ++it)
        if (it->second.lastFrame < oldest->second.lastFrame) oldest = it;
    if (oldest == cache.end()) return;
    if (oldest->second.texture.texture) SDL_DestroyTexture(oldest->second.texture.texture);
    cache.erase(oldest);
}

void TextRenderer::EndFrame() {
    ++frame;
    for (auto it = cache.begin(); it != cache.end();) {
        if (frame - it->second.lastFrame > KeepFrames) {
            if (it->second.texture.texture) SDL_DestroyTexture(it->second.texture.texture);
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace frontend
