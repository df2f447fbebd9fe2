/*
 * Draws a frame into multisampled buffers, averages them into a plain one and hands out its pixels
 * on the CPU side. Drawing goes between Begin, which binds the multisampled framebuffer, and End,
 * which resolves it and marks the CPU copy stale. Pixels then fetches the copy at the first
 * request and serves later ones from memory until the next End. Entry points that may be called on
 * their own make the shared context current first.
 */
#include "frontend/desktop/OffscreenFrame.h"

#include <algorithm>

#include <fmt/format.h>

#include "frontend/desktop/EglContext.h"
#include "frontend/desktop/PngFile.h"

namespace frontend {

OffscreenFrame::OffscreenFrame(int w, int h) : width(std::max(1, w)), height(std::max(1, h)) {
    EglContext::MakeCurrent();
    GLint most = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &most);
    // Checked before anything is created, so this throw has nothing to release.
    if (width > most || height > most) throw GlUnavailable(fmt::format("{}x{} is larger than the driver's {} pixels", width, height, most));
    GLint samples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &samples);
    // Takes the driver's limit when it is below the wanted count; colour and depth must use the
    // same number for the framebuffer to be complete.
    samples = std::min(Samples, samples);
    glGenRenderbuffers(3, buffers);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[2]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenFramebuffers(1, &multisampled);
    glBindFramebuffer(GL_FRAMEBUFFER, multisampled);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
    const GLenum first = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glGenFramebuffers(1, &resolved);
    glBindFramebuffer(GL_FRAMEBUFFER, resolved);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[2]);
    const GLenum second = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (first != GL_FRAMEBUFFER_COMPLETE || second != GL_FRAMEBUFFER_COMPLETE) {
        // The destructor does not run for an object whose constructor throws, so the GL objects
        // are released here.
        glDeleteFramebuffers(1, &multisampled);
        glDeleteFramebuffers(1, &resolved);
        glDeleteRenderbuffers(3, buffers);
        throw GlUnavailable(fmt::format("the offscreen framebuffer is incomplete (0x{:x}, 0x{:x})", first, second));
    }
    // Given its full size once; Pixels later writes into it by index without resizing.
    pixels.assign(static_cast<size_t>(width) * height, 0xff000000u);
}

OffscreenFrame::~OffscreenFrame() {
    // The names below mean something only in the context that made them.
    EglContext::MakeCurrent();
    glDeleteFramebuffers(1, &multisampled);
    glDeleteFramebuffers(1, &resolved);
    glDeleteRenderbuffers(3, buffers);
}

void OffscreenFrame::Begin() {
    EglContext::MakeCurrent();
    glBindFramebuffer(GL_FRAMEBUFFER, multisampled);
    glViewport(0, 0, width, height);
}

// Blitting from a multisampled framebuffer to a plain one merges the samples of each pixel. The
// two rectangles must be the same size, as a resolving blit cannot scale.
void OffscreenFrame::End() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    read = false;
}

const uint32_t* OffscreenFrame::Pixels() const {
    if (read) return pixels.data();
    EglContext::MakeCurrent();
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    // Reads the resolved framebuffer because glReadPixels does not work on a multisampled one.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL's rows run bottom to top.
    for (int y = 0; y < height; ++y) {
        // Picks the source row from the other end: with a height of 4, output row 0 comes from GL
        // row 3.
        const uint8_t* in = rgba.data() + static_cast<size_t>(height - 1 - y) * width * 4;
        uint32_t* out = pixels.data() + static_cast<size_t>(y) * width;
        // Bytes 0x12, 0x34, 0x56 become 0xff123456; the alpha read back is replaced by opaque.
        for (int x = 0; x < width; ++x, in += 4)
            out[x] = 0xff000000u | (uint32_t(in[0]) << 16) | (uint32_t(in[1]) << 8) | in[2];
    }
    read = true;
    return pixels.data();
}

bool OffscreenFrame::SavePng(const std::filesystem::path& file, std::string* error) const {
    return PngFile::Write(file, width, height, Pixels(), PitchPixels(), error);
}

}  // namespace frontend
