/*
 * Gives the process one OpenGL ES 3 context for offscreen drawing. The first use runs Make through
 * a function-local static, which picks a display, creates the context and keeps either the handles
 * or a reason for failing. Later calls reuse that result, so a failure is remembered too:
 * MakeCurrent then throws the same reason again without a new attempt.
 */
#include "frontend/desktop/EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <fmt/format.h>

#include "frontend/desktop/GlTarget.h"

namespace frontend {

namespace {

struct Made {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;   // a pbuffer only where the display cannot go surfaceless
    std::string failure;
};

// eglGetError reports the latest EGL call and resets the code, so this has to run straight after
// the call that failed.
std::string EglError(const char* what) { return fmt::format("{} failed (EGL error 0x{:x})", what, eglGetError()); }

EGLDisplay OpenDisplay() {
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    // The query returns null where client extensions are unsupported, and a std::string cannot be
    // built from null.
    const std::string known = extensions ? extensions : "";
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay && known.find("EGL_MESA_platform_surfaceless") != std::string::npos)
        if (EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr); d != EGL_NO_DISPLAY)
            return d;
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

Made Make() {
    Made m;
    m.display = OpenDisplay();
    EGLint major = 0, minor = 0;
    if (m.display == EGL_NO_DISPLAY || !eglInitialize(m.display, &major, &minor)) {
        m.failure = "no EGL display (install libegl-mesa0 and libgl1-mesa-dri)";
        return m;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        m.failure = EglError("eglBindAPI(OpenGL ES)");
        return m;
    }
    const EGLint wanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    eglChooseConfig(m.display, wanted, &config, 1, &found);
    const EGLint version[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    // With no matching config the context is made without one; it then depends on the surfaceless
    // bind below, since a pbuffer needs a config.
    m.context = eglCreateContext(m.display, found > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, version);
    if (m.context == EGL_NO_CONTEXT) {
        m.failure = EglError("eglCreateContext(OpenGL ES 3)");
        return m;
    }
    // Every frame goes to a framebuffer object; a surface is only there for drivers that need one.
    if (!eglMakeCurrent(m.display, EGL_NO_SURFACE, EGL_NO_SURFACE, m.context) && found > 0) {
        const EGLint size[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        m.surface = eglCreatePbufferSurface(m.display, config, size);
        if (m.surface == EGL_NO_SURFACE || !eglMakeCurrent(m.display, m.surface, m.surface, m.context))
            m.failure = EglError("eglMakeCurrent");
    }
    // If that bind failed and there was no config, failure is still empty here; MakeCurrent then
    // finds the context not current, tries once more and throws.
    return m;
}

Made& Context() {
    static Made made = Make();
    return made;
}

}  // namespace

void EglContext::MakeCurrent() {
    Made& m = Context();
    if (!m.failure.empty()) throw GlUnavailable(m.failure);
    if (eglGetCurrentContext() != m.context && !eglMakeCurrent(m.display, m.surface, m.surface, m.context))
        throw GlUnavailable(EglError("eglMakeCurrent"));
}

std::string EglContext::RendererName() {
    MakeCurrent();
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "?";
}

}  // namespace frontend
