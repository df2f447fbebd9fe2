/*
 * Keeps two caches, open fonts and finished text textures, so a label that stays on screen is
 * rendered once. Text looks up or makes a texture and marks it used; EndFrame, called once per
 * frame after drawing, drops the unmarked ones and clears the marks. The textures belong to this
 * class, so callers must neither destroy them nor hold them past a frame in which they did not ask
 * again.
 */
#include "frontend/desktop/TextRenderer.h"

#include <algorithm>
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

// Must run while the SDL renderer still exists, because the textures belong to it.
TextRenderer::~TextRenderer() {
    for (auto& [key, entry] : cache)
        if (entry.texture.texture) SDL_DestroyTexture(entry.texture.texture);
    for (auto& [key, font] : fonts) TTF_CloseFont(font);
}

// The outline is a setting of the font object, so each size and outline pair gets its own. A
// failed open is not stored and is tried again next time.
TTF_Font* TextRenderer::Font(int pixelSize, int outline) {
    auto key = std::make_pair(pixelSize, outline);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(FontPath, pixelSize);
    if (!font) return nullptr;
    if (outline > 0) TTF_SetFontOutline(font, outline);
    fonts[key] = font;
    return font;
}

TextRenderer::Texture TextRenderer::Text(const std::string& text, int pixelSize, int wrapWidth, int outline) {
    if (text.empty()) return {};
    // Clamped before the key is made, so sizes 300 and 256 share one entry.
    pixelSize = std::clamp(pixelSize, 4, 256);
    auto key = std::make_tuple(text, pixelSize, wrapWidth, outline);
    if (auto it = cache.find(key); it != cache.end()) {
        it->second.used = true;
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
            if (result.texture) SDL_SetTextureBlendMode(result.texture, SDL_BLENDMODE_BLEND);
            SDL_FreeSurface(surface);
        }
    }
    // A failed render is cached too, with a null texture, and is not retried while the label stays
    // in use.
    cache[key] = {result, true};
    return result;
}

void TextRenderer::EndFrame() {
    for (auto it = cache.begin(); it != cache.end();) {
        if (!it->second.used) {
            if (it->second.texture.texture) SDL_DestroyTexture(it->second.texture.texture);
            it = cache.erase(it);
        } else {
            // A texture last asked for in frame 1 survives that frame's call and is destroyed by
            // the one ending frame 2.
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace frontend
