#pragma once
// A frame drawn with no window: multisampled colour and depth renderbuffers on the process's
// offscreen GL context (EglContext), resolved into a plain one whose pixels are read back on
// demand. Needs no display, so screenshots, tests and benchmarks run on machines without one.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <GLES3/gl3.h>

#include "frontend/desktop/GlTarget.h"

namespace frontend {

class OffscreenFrame : public GlTarget {
public:
    static constexpr int Samples = 4;

    OffscreenFrame(int width, int height);   // throws GlUnavailable when no context can be made
    ~OffscreenFrame() override;
    OffscreenFrame(const OffscreenFrame&) = delete;
    OffscreenFrame& operator=(const OffscreenFrame&) = delete;

    int Width() const override { return width; }
    int Height() const override { return height; }
    void Begin() override;
    void End() override;

    // The last frame drawn, top row first, 0xAARRGGBB; read from the GPU once per frame.
    const uint32_t* Pixels() const;
    int PitchPixels() const { return width; }
    uint32_t Pixel(int x, int y) const { return Pixels()[static_cast<size_t>(y) * width + x]; }
    bool SavePng(const std::filesystem::path& file, std::string* error = nullptr) const;

private:
    int width, height;
    GLuint multisampled = 0, resolved = 0;      // framebuffers
    GLuint buffers[3] = {};                      // multisampled colour and depth, resolved colour
    mutable std::vector<uint32_t> pixels;
    mutable bool read = false;
};

}  // namespace frontend
