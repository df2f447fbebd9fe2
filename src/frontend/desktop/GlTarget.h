#pragma once
// Where the GL renderer draws a frame: a window's own framebuffer or an offscreen one. Begin binds
// it as the draw target with its viewport; End finishes the frame there (an offscreen frame
// resolves its multisampled pixels so that they can be read).
#include <stdexcept>
#include <string>

namespace frontend {

// No OpenGL ES 3 context could be made (no driver, no display for a window): said in one line.
struct GlUnavailable : std::runtime_error {
    explicit GlUnavailable(const std::string& reason) : std::runtime_error(reason) {}
};

class GlTarget {
public:
    virtual ~GlTarget() = default;
    virtual int Width() const = 0;    // pixels
    virtual int Height() const = 0;
    virtual void Begin() = 0;
    virtual void End() = 0;
};

}  // namespace frontend
