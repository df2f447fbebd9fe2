#include "frontend/desktop/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace frontend {

namespace {

// The code points of UTF-8 text; a broken sequence reads as U+FFFD.
std::vector<uint32_t> CodePoints(const std::string& text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
        uint32_t code = extra == 0 ? lead : extra == 1 ? lead & 0x1f : extra == 2 ? lead & 0x0f : lead & 0x07;
        size_t at = i + 1;
        for (int k = 0; k < extra && at < text.size() && (static_cast<unsigned char>(text[at]) >> 6) == 2; ++k, ++at)
            code = (code << 6) | (static_cast<unsigned char>(text[at]) & 0x3f);
        if (extra < 0 || at - i != static_cast<size_t>(extra) + 1) code = 0xfffd;
        out.push_back(code);
        i = std::max(at, i + 1);
    }
    return out;
}

}  // namespace

TextRenderer::TextRenderer() {
    if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    // Open the common size now so that a missing font is reported at start, not at the first label.
    if (!Font(16, 0))
        throw std::runtime_error(std::string("cannot open the font ") + FontPath + " (" + TTF_GetError() +
                                 "); install fonts-dejavu-core");
}

TextRenderer::~TextRenderer() {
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
    // Layouts already made do not need their font: the least recently used one can go.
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

SDL_Surface* TextRenderer::RenderGlyph(int size, int outline, uint32_t code) {
    TTF_Font* font = Font(size, outline);
    if (!font) return nullptr;
    SDL_Surface* glyph = TTF_RenderGlyph32_Blended(font, code, SDL_Color{255, 255, 255, 255});
    if (!glyph || glyph->format->format == SDL_PIXELFORMAT_ARGB8888) return glyph;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(glyph);
    return converted;
}

// Each glyph's picture starts at the pen, or left of it by the glyph's overhang; lines are a line
// skip apart, and break at the last space that keeps them inside `wrapWidth`, as SDL_ttf's own
// wrapped text does.
TextRenderer::Layout TextRenderer::Lay(TTF_Font* font, const std::string& text, int wrapWidth, int outline) {
    struct Metrics {
        int offset = 0, width = 0, advance = 0;
    };
    auto metrics = [&](uint32_t code) {
        Metrics m;
        int minx = 0, maxx = 0, miny = 0, maxy = 0;
        if (TTF_GlyphMetrics32(font, code, &minx, &maxx, &miny, &maxy, &m.advance) != 0) return m;
        m.offset = std::min(0, minx);
        m.width = std::max(maxx, m.advance) - m.offset;
        return m;
    };
    const std::vector<uint32_t> codes = CodePoints(text);
    // The pen position of every code point on one endless line, kerning included.
    std::vector<int> pen(codes.size() + 1, 0);
    std::vector<Metrics> m(codes.size());
    for (size_t i = 0; i < codes.size(); ++i) {
        m[i] = codes[i] == '\n' ? Metrics{} : metrics(codes[i]);
        const int kern = i > 0 && codes[i] != '\n' && codes[i - 1] != '\n'
                             ? TTF_GetFontKerningSizeGlyphs32(font, codes[i - 1], codes[i]) : 0;
        pen[i] += kern;
        pen[i + 1] = pen[i] + m[i].advance;
    }
    Layout layout;
    layout.outline = outline;
    const int lineSkip = TTF_FontLineSkip(font), lineHeight = TTF_FontHeight(font) + 2 * outline;
    int line = 0;
    size_t start = 0;
    while (start <= codes.size()) {
        // The line runs to the newline, or is cut at the last space that keeps it in the width.
        size_t end = start;
        while (end < codes.size() && codes[end] != '\n') ++end;
        if (wrapWidth > 0) {
            size_t lastSpace = std::string::npos;
            for (size_t i = start; i < end; ++i) {
                if (codes[i] == ' ') lastSpace = i;
                if (pen[i + 1] - pen[start] > wrapWidth && lastSpace != std::string::npos && lastSpace > start) {
                    end = lastSpace;
                    break;
                }
            }
        }
        int right = 0;
        for (size_t i = start; i < end; ++i) {
            const int x = pen[i] - pen[start] + m[i].offset;
            if (codes[i] != ' ') layout.glyphs.push_back({codes[i], x, line * lineSkip});
            right = std::max(right, x + m[i].width);
        }
        layout.width = std::max(layout.width, right + 2 * outline);
        ++line;
        start = end + 1;
        // A line cut at a space goes on after it.
    }
    layout.height = (line - 1) * lineSkip + lineHeight;
    return layout;
}

const TextRenderer::Layout* TextRenderer::Text(const std::string& text, int pixelSize, int wrapWidth, int outline) {
    if (text.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, MinPixelSize, MaxPixelSize);
    auto key = std::make_tuple(text, pixelSize, wrapWidth, outline);
    if (auto it = cache.find(key); it != cache.end()) {
        it->second.lastFrame = frame;
        return &it->second.layout;
    }
    TTF_Font* font = Font(pixelSize, outline);
    if (!font) return nullptr;
    Layout layout = Lay(font, text, wrapWidth, outline);
    layout.size = pixelSize;
    if (cache.size() >= MaxLayouts) DropOldest();
    auto& entry = cache[key];
    entry = {std::move(layout), frame};
    return &entry.layout;
}

int TextRenderer::WidestWord(TTF_Font* font, const std::string& text) {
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
    const float unitsToStep = static_cast<float>(step) / fontSize;   // label units to layout pixels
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

// What this frame asked for stays, so that pointers handed out in it hold.
void TextRenderer::DropOldest() {
    auto oldest = cache.end();
    for (auto it = cache.begin(); it != cache.end(); ++it)
        if (it->second.lastFrame < frame && (oldest == cache.end() || it->second.lastFrame < oldest->second.lastFrame))
            oldest = it;
    if (oldest != cache.end()) cache.erase(oldest);
}

void TextRenderer::EndFrame() {
    ++frame;
    for (auto it = cache.begin(); it != cache.end();) {
        if (frame - it->second.lastFrame > KeepFrames) it = cache.erase(it);
        else ++it;
    }
}

}  // namespace frontend
