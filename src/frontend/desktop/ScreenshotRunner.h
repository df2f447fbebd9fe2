#pragma once
// `brumalo --screenshot FILE`: steps the scene for some seconds of fixed frames with no window,
// draws the last frame with the GL renderer offscreen and writes it as a PNG.
#include <cstdint>
#include <ostream>
#include <string>

#include "frontend/desktop/ScreenInsets.h"

namespace frontend {

struct ScreenshotOptions {
    std::string file;
    float seconds = 3;
    int width = 540;
    int height = 960;
    float frameTime = 1.0f / 60.0f;
    uint64_t seed = 20261223;
    std::string scene;   // empty: the inn if it exists, else the sandbox
    ScreenInsets insets;  // posed as a phone's notch and home bar
};

class ScreenshotRunner {
public:
    explicit ScreenshotRunner(ScreenshotOptions options) : options(std::move(options)) {}
    // Returns the process exit code; errors go to `err` in one line.
    int Run(std::ostream& out, std::ostream& err);

private:
    ScreenshotOptions options;
};

}  // namespace frontend
