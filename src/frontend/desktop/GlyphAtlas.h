#pragma once
// Glyph pictures from TextRenderer packed in rows into one single-channel GL texture (coverage),
// with a white corner for plain fills. Bounded: when a glyph no longer fits, the caller draws what
// it has batched and clears the atlas, which fills again from what is drawn next.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <tuple>
#include <unordered_map>

#include <GLES3/gl3.h>

namespace frontend {

class TextRenderer;

class GlyphAtlas {
public:
    static constexpr int Size = 2048;   // texels on a side
    static constexpr int Padding = 1;   // empty texels around each glyph, so filtering never bleeds

    struct Entry {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        int width = 0, height = 0;   // 0 for a glyph with no picture (a space, a missing one)
    };

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph, rendered and packed on first use; null when the atlas is full (Clear, then ask again).
    const Entry* Find(TextRenderer& text, int size, int outline, uint32_t code);
    void Clear();
    void Bind() const { glBindTexture(GL_TEXTURE_2D, texture); }
    // Where the white corner is, for fills.
    static constexpr float WhiteU = 1.0f / Size, WhiteV = 1.0f / Size;
    size_t GlyphsHeld() const { return glyphs.size(); }

private:
    struct KeyHash {
        size_t operator()(const std::tuple<int, int, uint32_t>& k) const {
            return std::hash<uint64_t>{}((uint64_t(std::get<0>(k)) << 40) ^ (uint64_t(std::get<1>(k)) << 32) ^ std::get<2>(k));
        }
    };
    GLuint texture = 0;
    std::unordered_map<std::tuple<int, int, uint32_t>, Entry, KeyHash> glyphs;
    int x = 0, y = 0, rowHeight = 0;   // the packing's pen and the current row's height
};

}  // namespace frontend
