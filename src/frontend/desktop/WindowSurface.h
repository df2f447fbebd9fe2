#pragma once
// The window's OpenGL ES 3 context (EGL, also on X11) and its own framebuffer, multisampled where
// the display offers it, as the renderer's target. Presenting swaps at the display's refresh where
// the driver can wait for it.
#include <cstdint>
#include <string>
#include <vector>

#include <SDL.h>

#include "frontend/desktop/GlTarget.h"

namespace frontend {

class WindowSurface : public GlTarget {
public:
    static constexpr int SamplesWanted = 4;

    // The attributes a window must be made with (SDL_WINDOW_OPENGL) for this to open on it.
    static void Prepare(bool multisampled);
    // Throws GlUnavailable with SDL's reason.
    explicit WindowSurface(SDL_Window* window);
    ~WindowSurface() override;
    WindowSurface(const WindowSurface&) = delete;
    WindowSurface& operator=(const WindowSurface&) = delete;

    int Width() const override;
    int Height() const override;
    void Begin() override;
    void End() override {}
    void Present() { SDL_GL_SwapWindow(window); }
    // The picture drawn this many pixels right and down (a screen shake); 0, 0 puts it back.
    void Shift(int dx, int dy) {
        shiftX = dx;
        shiftY = dy;
    }

    bool Vsync() const { return vsync; }
    std::string Name() const { return name; }   // the GL renderer's
    int Samples() const { return samples; }      // per pixel of the framebuffer; 0 without multisampling
    // What is drawn now, before it is presented, top row first, as 0xAARRGGBB.
    std::vector<uint32_t> ReadPixels() const;

private:
    SDL_Window* window;
    SDL_GLContext context = nullptr;
    bool vsync = false;
    std::string name;
    int shiftX = 0, shiftY = 0;
    int samples = 0;
};

}  // namespace frontend
