#pragma once
// The process's offscreen OpenGL ES 3 context: Mesa's surfaceless EGL platform (no display, no
// window system; llvmpipe draws where there is no GPU), or a display's default platform with a
// tiny pbuffer where surfaceless is missing. Made once on first use and kept current on the main
// thread until the process ends (never torn down: drivers unloaded at exit would leave their
// allocations unnamed to the leak checker).
#include <string>

namespace frontend {

class EglContext {
public:
    // Makes the context current, creating it the first time; throws GlUnavailable with the reason.
    static void MakeCurrent();
    // What drives it ("llvmpipe (LLVM 15.0.6, 256 bits)"), once made.
    static std::string RendererName();
};

}  // namespace frontend
