#pragma once
// A frame drawn with no window: SDL's software renderer on a 32-bit ARGB surface. Needs no video
// driver, so screenshots, tests and benchmarks run on machines without a display.
#include <cstdint>
#include <filesystem>
#include <string>

#include <SDL.h>

namespace frontend {

class OffscreenFrame {
public:
    OffscreenFrame(int width, int height);   // throws std::runtime_error when SDL cannot make it
    ~OffscreenFrame();
    OffscreenFrame(const OffscreenFrame&) = delete;
    OffscreenFrame& operator=(const OffscreenFrame&) = delete;

    SDL_Renderer* Renderer() const { return renderer; }
    int Width() const { return surface->w; }
    int Height() const { return surface->h; }
    const uint32_t* Pixels() const { return static_cast<const uint32_t*>(surface->pixels); }
    int PitchPixels() const { return surface->pitch / 4; }
    uint32_t Pixel(int x, int y) const { return Pixels()[static_cast<size_t>(y) * PitchPixels() + x]; }   // 0xAARRGGBB
    bool SavePng(const std::filesystem::path& file, std::string* error = nullptr) const;

private:
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

}  // namespace frontend
