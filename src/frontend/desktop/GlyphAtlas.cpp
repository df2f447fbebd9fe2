/*
 * Keeps a map from size, outline and character code to a place in one texture, and fills both on
 * demand. Find answers from the map, or has TextRenderer draw the glyph, copies its alpha into the
 * texture at the pen and moves the pen on. Rows fill left to right and stack downwards, each as
 * high as its tallest glyph. A returned entry stays valid until Clear, which empties the map.
 */
#include "frontend/desktop/GlyphAtlas.h"

#include <algorithm>
#include <vector>

#include "frontend/desktop/TextRenderer.h"

namespace frontend {

namespace {
constexpr int WhiteCorner = 4;   // texels on a side
}

GlyphAtlas::GlyphAtlas() {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Size, Size, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const std::vector<uint8_t> white(WhiteCorner * WhiteCorner, 255);
    // Rows here are single bytes with no gap; under GL's default alignment of 4, a picture 5 wide
    // would be read as 8 bytes a row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, WhiteCorner, WhiteCorner, GL_RED, GL_UNSIGNED_BYTE, white.data());
    Clear();
}

GlyphAtlas::~GlyphAtlas() { glDeleteTextures(1, &texture); }

// Resets the map and the pen but leaves the texels alone. The pen starts at x = 5, beside the
// white corner, and the row is already 4 high, so the corner is never overwritten.
void GlyphAtlas::Clear() {
    glyphs.clear();
    x = WhiteCorner + Padding;
    y = 0;
    rowHeight = WhiteCorner;
}

const GlyphAtlas::Entry* GlyphAtlas::Find(TextRenderer& text, int size, int outline, uint32_t code) {
    const auto key = std::make_tuple(size, outline, code);
    if (auto it = glyphs.find(key); it != glyphs.end()) return &it->second;
    SDL_Surface* picture = text.RenderGlyph(size, outline, code);
    Entry entry;
    if (picture && picture->w > 0 && picture->h > 0) {
        const int w = picture->w, h = picture->h;
        // With the pen at 2000, a glyph 60 wide needs 2061 of 2048 texels and moves to a new row.
        if (x + w + Padding > Size) {   // the next row
            x = 0;
            y += rowHeight + Padding;
            rowHeight = 0;
        }
        if (y + h > Size || w > Size) {
            SDL_FreeSurface(picture);
            return nullptr;
        }
        std::vector<uint8_t> coverage(static_cast<size_t>(w) * h);
        SDL_LockSurface(picture);
        for (int row = 0; row < h; ++row) {
            const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture->pixels) + row * picture->pitch);
            // The top byte of each 32-bit pixel is its alpha, the one part the texture keeps.
            for (int col = 0; col < w; ++col) coverage[static_cast<size_t>(row) * w + col] = static_cast<uint8_t>(in[col] >> 24);
        }
        SDL_UnlockSurface(picture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RED, GL_UNSIGNED_BYTE, coverage.data());
        constexpr float k = 1.0f / Size;
        entry = {x * k, y * k, (x + w) * k, (y + h) * k, w, h};
        x += w + Padding;
        rowHeight = std::max(rowHeight, h);
    }
    if (picture) SDL_FreeSurface(picture);
    // A glyph with no picture is stored too, with zero size, so it is not rendered again at each
    // use.
    return &(glyphs[key] = entry);
}

}  // namespace frontend
