/*
 * Plays a scene without a window and saves its last frame as a picture, turning each kind of
 * failure into one error line and its own exit code. The order matters: the GL context is made
 * before any simulation, the screen size is set before the scene starts, and drawing happens only
 * once the content has been checked. Progress is saved last, so a run can fail there with the
 * picture already written.
 */
#include "frontend/desktop/ScreenshotRunner.h"

#include <cmath>
#include <memory>

#include <fmt/format.h>

#include "engine/Prefs.h"
#include "frontend/ExitCode.h"
#include "engine/Engine.h"
#include "engine/Platform.h"
#include "frontend/desktop/OffscreenFrame.h"
#include "frontend/desktop/SceneBoot.h"
#include "frontend/desktop/SceneRenderer.h"
#include "frontend/headless/PlayStop.h"

namespace frontend {

int ScreenshotRunner::Run(std::ostream& out, std::ostream& err) {
    if (options.width <= 0 || options.height <= 0) {
        err << "brumalo: --size needs a positive width and height\n";
        return Code(ExitCode::Usage);
    }

    // The context first: without one there is no picture to play for.
    std::unique_ptr<OffscreenFrame> frame;
    try {
        frame = std::make_unique<OffscreenFrame>(options.width, options.height);
    } catch (const GlUnavailable& e) {
        err << "brumalo: no OpenGL ES 3 context to draw the screenshot with: " << e.what() << "\n";
        return Code(ExitCode::NoGl);
    }

    // The UI lays out for the picture's size from the first frame on.
    options.insets.ApplyTo(options.width, options.height);
    // The defaults give 3 / (1/60) = 180 frames; a duration shorter than half a frame still counts
    // as one.
    const int frames = std::max(1, static_cast<int>(std::lround(options.seconds / options.frameTime)));
    SceneBoot::Start(options.scene, options.seed, options.frameTime);
    auto& engine = engine::Engine::Instance();
    // Counting from 1 makes this frames - 1 steps after Start, and broken content ends the loop
    // early.
    for (int i = 1; i < frames && !BrokenContent(); ++i) engine.Step(options.frameTime);
    if (auto stop = BrokenContent()) {
        err << "brumalo: " << stop->line << "\n";
        return Code(stop->code);
    }

    std::string error;
    try {
        // The renderer lives only inside this block, while the frame is declared outside it, so
        // the context outlives the renderer and the pixels can still be read for the PNG.
        SceneRenderer renderer(*frame);
        renderer.SetInsets(options.insets);
        renderer.Draw();
    } catch (const GlUnavailable& e) {
        err << "brumalo: OpenGL ES 3 cannot draw the screenshot here: " << e.what() << "\n";
        return Code(ExitCode::NoGl);
    }
    if (!frame->SavePng(options.file, &error)) {
        err << "brumalo: " << error << "\n";
        return Code(ExitCode::Output);
    }
    out << fmt::format("screenshot={} size={}x{} frames={} scene={}\n", options.file, options.width, options.height,
                       frames, engine.ActiveScene().name);
    engine::Prefs::Current().SaveNow();
    if (auto stop = UnsavedProgress()) {
        err << "brumalo: " << stop->line << "\n";
        return Code(stop->code);
    }
    return Code(ExitCode::Ok);
}

}  // namespace frontend
