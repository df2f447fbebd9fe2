#pragma once
// Headless fixture for how things look in the desktop view: a portrait screen, a floor, the inn's
// overview camera looking at the origin as it follows a player standing there, and a count of the
// pixels that show an authored colour (each picture kept as a PNG when BRUMALO_SHOTS names a folder).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "TestWorld.h"
#include "engine/CameraRig.h"
#include "engine/Platform.h"
#include "engine/SceneObject.h"
#include "engine/Shape.h"
#include "frontend/desktop/OffscreenFrame.h"
#include "frontend/desktop/SceneRenderer.h"

namespace Looks {

constexpr int Width = 540, Height = 960;

inline int R(uint32_t p) { return (p >> 16) & 255; }
inline int G(uint32_t p) { return (p >> 8) & 255; }
inline int B(uint32_t p) { return p & 255; }

// The colour under some amount of light: a common factor on every channel.
inline bool LitAs(uint32_t p, engine::Color c) {
    const float top = std::max({c.r, c.g, c.b});
    const float k = std::max({R(p), G(p), B(p)}) / (255.0f * top);
    if (k < 0.45f || k > 1.05f) return false;
    return std::abs(R(p) - 255.0f * c.r * k) < 16 && std::abs(G(p) - 255.0f * c.g * k) < 16 &&
           std::abs(B(p) - 255.0f * c.b * k) < 16;
}

// The colour of the first shape on the part or below it.
inline engine::Color ColorOf(const engine::SceneObject& part) {
    auto* shape = part.GetComponentInChildren<engine::Shape>(true);
    return shape ? shape->color : engine::Color{};
}

class LooksWorld : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Platform::SetScreenSize(Width, Height);
        engine::Platform::SetSafeArea({0, 0, Width, Height});
        auto* floor = Make("Floor")->AddComponent<engine::Shape>();
        floor->size = {30, 0.1f, 30};
        floor->center = {0, -0.05f, 0};
        floor->color = {0.55f, 0.45f, 0.35f, 1};
        floor->walkable = true;
        auto* rig = Make("Camera")->AddComponent<engine::CameraRig>();
        rig->transform().SetLocalPosition({0, 14, -11});
        rig->rotation = {50, 0, 0};
        rig->Snap();
    }
    // Pixels of `colour` in the picture now; `shot` names its PNG.
    int Pixels(engine::Color colour, const std::string& shot) {
        frontend::OffscreenFrame frame(Width, Height);
        frontend::SceneRenderer renderer(frame);
        renderer.Draw();
        if (const char* folder = std::getenv("BRUMALO_SHOTS")) frame.SavePng(std::string(folder) + "/" + shot + ".png");
        int n = 0;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) n += LitAs(frame.Pixel(x, y), colour) ? 1 : 0;
        return n;
    }
};

}  // namespace Looks
