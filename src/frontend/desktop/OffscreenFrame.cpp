/*
 * Pairs an SDL surface with a software renderer that draws into it, and hands the surface's pixels
 * to PngWriter for saving.
 */
#include "frontend/desktop/OffscreenFrame.h"

#include <stdexcept>

#include "frontend/desktop/PngWriter.h"

namespace frontend {

OffscreenFrame::OffscreenFrame(int width, int height) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) throw std::runtime_error(std::string("cannot make a frame surface: ") + SDL_GetError());
    renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        // The destructor does not run when a constructor throws, so the surface is freed here.
        SDL_FreeSurface(surface);
        throw std::runtime_error(std::string("cannot start the software renderer: ") + SDL_GetError());
    }
}

OffscreenFrame::~OffscreenFrame() {
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

bool OffscreenFrame::SavePng(const std::filesystem::path& file, std::string* error) const {
    return PngWriter::Write(file, Width(), Height(), Pixels(), PitchPixels(), error);
}

}  // namespace frontend
