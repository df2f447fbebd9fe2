/*
 * Collects coloured, textured triangles in window pixels and draws them with one shader, whose
 * output is the vertex colour with its alpha multiplied by the atlas's red channel. A frame runs
 * Begin, then any mix of FillPolygon, Text and Clip, then End. Fills and glyphs share one vertex
 * list, so what is added later lands on top and no texture switch is needed between them. The list
 * must be drawn before the state it relies on changes, be it the scissor rectangle or the atlas
 * contents, which is why Clip and Glyphs call Flush themselves.
 */
#include "frontend/desktop/GlUiPainter.h"

#include <cmath>
#include <cstddef>

#include "frontend/desktop/TextRenderer.h"

namespace frontend {

namespace {

// Maps window pixels to clip space and flips y, as GL's y points up. On a screen 800 wide, x = 0
// gives -1, 400 gives 0 and 800 gives 1; y = 0 gives 1, the top edge. The #version line has to
// stay the very first text of the string.
const char* const VertexSource = R"(#version 300 es
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform vec2 screen;
out vec2 texel;
out vec4 tint;
void main() {
    texel = uv;
    tint = color;
    gl_Position = vec4(position.x / screen.x * 2.0 - 1.0, 1.0 - position.y / screen.y * 2.0, 0.0, 1.0);
}
)";

const char* const FragmentSource = R"(#version 300 es
precision mediump float;
uniform sampler2D atlas;
in vec2 texel;
in vec4 tint;
out vec4 color;
void main() {
    color = vec4(tint.rgb, tint.a * texture(atlas, texel).r);
}
)";

}  // namespace

GlUiPainter::GlUiPainter(TextRenderer& t) : text(t), program(VertexSource, FragmentSource) {
    screenUniform = program.Uniform("screen");
    glGenVertexArrays(1, &array);
    glGenBuffers(1, &buffer);
    glBindVertexArray(array);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Each attribute remembers the buffer bound at this moment, so the buffer must be bound before
    // these calls. The locations 0, 1 and 2 match the layout numbers in the vertex shader.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, rgba)));
    for (GLuint i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
    glBindVertexArray(0);
}

GlUiPainter::~GlUiPainter() {
    glDeleteBuffers(1, &buffer);
    glDeleteVertexArrays(1, &array);
}

// Clamps before scaling, so a channel outside 0 to 1 cannot wrap around in the byte; 0.5 becomes
// 127.5 and rounds to 128.
void GlUiPainter::Pack(engine::Color c, uint8_t out[4]) {
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(engine::Mathf::Clamp01(v) * 255.0f)); };
    out[0] = byte(c.r);
    out[1] = byte(c.g);
    out[2] = byte(c.b);
    out[3] = byte(c.a);
}

void GlUiPainter::Begin(int w, int h) {
    // At least 1, because the vertex shader divides by the screen size.
    width = std::max(1, w);
    height = std::max(1, h);
    vertices.clear();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that an opaque target stays opaque: 0.5 drawn over 1
    // gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlUiPainter::Flush() {
    if (vertices.empty()) return;
    program.Use();
    glUniform2f(screenUniform, static_cast<float>(width), static_cast<float>(height));
    glActiveTexture(GL_TEXTURE0);
    atlas.Bind();
    glBindVertexArray(array);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
    vertices.clear();
}

void GlUiPainter::End() {
    Flush();
    glDisable(GL_SCISSOR_TEST);
}

void GlUiPainter::FillPolygon(const std::vector<engine::Vector2>& points, engine::Color color) {
    if (points.size() < 3) return;
    // One texture coordinate serves the whole polygon: the white corner reads as full coverage and
    // leaves the colour as it is.
    Vertex v{0, 0, GlyphAtlas::WhiteU, GlyphAtlas::WhiteV, {}};
    Pack(color, v.rgba);
    auto put = [&](const engine::Vector2& p) {
        v.x = p.x;
        v.y = p.y;
        vertices.push_back(v);
    };
    // A fan around the first point, so the outline has to be convex. Four points give the
    // triangles 0 1 2 and 0 2 3.
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        put(points[0]);
        put(points[i]);
        put(points[i + 1]);
    }
}

void GlUiPainter::Glyphs(const TextRenderer::Layout& layout, float x, float y, float scale, engine::Color color) {
    Vertex v{};
    Pack(color, v.rgba);
    for (const auto& glyph : layout.glyphs) {
        const GlyphAtlas::Entry* e = atlas.Find(text, layout.size, layout.outline, glyph.code);
        if (!e) {   // full: draw what uses it now, start it again
            // The batched vertices hold coordinates into the present atlas, so they must be drawn
            // before Clear lets new glyphs overwrite those texels.
            Flush();
            atlas.Clear();
            e = atlas.Find(text, layout.size, layout.outline, glyph.code);
            // Still null with an empty atlas means the glyph is too large for it; the rest of the
            // text goes on without it.
            if (!e) continue;
        }
        if (e->width == 0) continue;
        const float x0 = x + glyph.x * scale, y0 = y + glyph.y * scale;
        const float x1 = x0 + e->width * scale, y1 = y0 + e->height * scale;
        const Vertex corners[4] = {{x0, y0, e->u0, e->v0, {}}, {x1, y0, e->u1, e->v0, {}}, {x1, y1, e->u1, e->v1, {}},
                                   {x0, y1, e->u0, e->v1, {}}};
        for (int i : {0, 1, 2, 0, 2, 3}) {
            Vertex c = corners[i];
            std::copy(std::begin(v.rgba), std::end(v.rgba), c.rgba);
            vertices.push_back(c);
        }
    }
}

void GlUiPainter::Text(const TextBox& box) {
    const auto block = text.Label(box.text, box.pixelSize, 1.0f, box.lineWidth, box.outline);
    if (!block.body) return;
    const float k = block.scale;
    const float bodyW = block.body->width * k, bodyH = block.body->height * k;
    const float w = box.x1 - box.x0, h = box.y1 - box.y0;
    // Column 0 is left, 1 centred, anything else right: a body 40 wide in a box of 100 starts at
    // 0, 30 or 60. Rows work the same way downwards.
    const float tx = box.x0 + (box.column == 0 ? 0 : box.column == 1 ? (w - bodyW) * 0.5f : w - bodyW);
    const float ty = box.y0 + (box.row == 0 ? 0 : box.row == 1 ? (h - bodyH) * 0.5f : h - bodyH);
    // The edge goes first so that the body covers its middle, and starts one scaled outline
    // further up and left to line up with it.
    if (block.edge) Glyphs(*block.edge, tx - block.outline * k, ty - block.outline * k, k, box.outlineColor);
    Glyphs(*block.body, tx, ty, k, box.color);
}

void GlUiPainter::Clip(const ClipRect* clip) {
    // What is batched belongs to the old clip, so it is drawn before the scissor changes.
    Flush();
    if (!clip) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // Rounded outwards, so partly covered pixels stay visible: 10.4 to 20.2 becomes 10 to 21.
    const int x0 = static_cast<int>(std::floor(clip->x0)), y0 = static_cast<int>(std::floor(clip->y0));
    const int x1 = static_cast<int>(std::ceil(clip->x1)), y1 = static_cast<int>(std::ceil(clip->y1));
    glEnable(GL_SCISSOR_TEST);
    // In a window 600 high, a clip ending at y1 = 200 starts at GL row 400. An inverted rectangle
    // becomes an empty one, since glScissor rejects negative sizes.
    glScissor(x0, height - y1, std::max(0, x1 - x0), std::max(0, y1 - y0));   // GL's rows run bottom up
}

}  // namespace frontend
