#pragma once
// The UI's drawing calls on OpenGL: polygons and glyphs go into one batch of 2D triangles over the
// glyph atlas (fills sample its white corner), drawn when the clip changes, the atlas fills up or
// the frame ends. Clipping is the scissor rectangle.
#include <cstdint>
#include <vector>

#include <GLES3/gl3.h>

#include "frontend/desktop/GlProgram.h"
#include "frontend/desktop/GlyphAtlas.h"
#include "frontend/desktop/TextRenderer.h"
#include "frontend/desktop/UiPainter.h"

namespace frontend {

class GlUiPainter : public UiPainter {
public:
    explicit GlUiPainter(TextRenderer& text);
    ~GlUiPainter() override;
    GlUiPainter(const GlUiPainter&) = delete;
    GlUiPainter& operator=(const GlUiPainter&) = delete;

    // Window pixels map onto a target this large; blending on, depth off.
    void Begin(int width, int height);
    void Flush();   // draws what is batched
    void End();     // flushes; the clip is off again

    void FillPolygon(const std::vector<engine::Vector2>& points, engine::Color color) override;
    void Text(const TextBox& box) override;
    void Clip(const ClipRect* clip) override;

private:
    struct Vertex {
        float x, y, u, v;
        uint8_t rgba[4];
    };
    void Glyphs(const TextRenderer::Layout& layout, float x, float y, float scale, engine::Color color);
    static void Pack(engine::Color c, uint8_t out[4]);

    TextRenderer& text;
    GlyphAtlas atlas;
    GlProgram program;
    GLint screenUniform = -1;
    GLuint array = 0, buffer = 0;
    std::vector<Vertex> vertices;
    int width = 1, height = 1;
};

}  // namespace frontend
