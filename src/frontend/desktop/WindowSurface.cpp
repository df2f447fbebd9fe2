/*
 * Opens an OpenGL ES context on an SDL window and makes the window's framebuffer the place to
 * draw. Prepare comes before the window is created, the constructor after it; then each frame runs
 * Begin, the drawing, ReadPixels if the picture is wanted, and Present. The size is asked of SDL
 * at each use, so a resize needs no call here.
 */
#include "frontend/desktop/WindowSurface.h"

#include <GLES3/gl3.h>

namespace frontend {

// SDL reads these attributes when it creates the window, so setting them later does not change an
// existing one.
void WindowSurface::Prepare(bool multisampled) {
    // One renderer for the window and the offscreen frames: OpenGL ES 3 through EGL everywhere.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisampled ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisampled ? SamplesWanted : 0);
}

WindowSurface::WindowSurface(SDL_Window* w) : window(w) {
    context = SDL_GL_CreateContext(window);
    if (!context) throw GlUnavailable(std::string("no OpenGL ES 3 context for the window: ") + SDL_GetError());
    if (SDL_GL_MakeCurrent(window, context) != 0) {
        // The destructor does not run when a constructor throws, so the context is released here.
        // SDL_GetError is read after that.
        SDL_GL_DeleteContext(context);
        throw GlUnavailable(std::string("cannot use the window's OpenGL ES 3 context: ") + SDL_GetError());
    }
    // Needs the context to be current, as do the GL queries below. A refused interval only leaves
    // vsync false.
    vsync = SDL_GL_SetSwapInterval(1) == 0;
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    name = renderer ? renderer : "?";
    glGetIntegerv(GL_SAMPLES, &samples);
}

// Only the context is released; the window belongs to the caller and must outlive this object.
WindowSurface::~WindowSurface() { SDL_GL_DeleteContext(context); }

int WindowSurface::Width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return w;
}

int WindowSurface::Height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return h;
}

void WindowSurface::Begin() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Shift(5, 3) gives the origin (5, -3): the picture moves 5 right and 3 down at its full size.
    glViewport(shiftX, -shiftY, Width(), Height());   // GL's rows run bottom up
}

std::vector<uint32_t> WindowSurface::ReadPixels() const {
    const int w = Width(), h = Height();
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        // GL returns the bottom row first: at a height of 600, output row 0 is read from row 599.
        // Alpha is forced to opaque, so the bytes 12 34 56 (hex) become 0xff123456.
        const uint8_t* in = rgba.data() + static_cast<size_t>(h - 1 - y) * w * 4;
        for (int x = 0; x < w; ++x, in += 4)
            pixels[static_cast<size_t>(y) * w + x] = 0xff000000u | (uint32_t(in[0]) << 16) | (uint32_t(in[1]) << 8) | in[2];
    }
    return pixels;
}

}  // namespace frontend
