// What a guest looks like in the desktop view, from the inn's overview camera: its own clothes,
// the yukata with its sash, the bath towel, the halo after a change, the order bubble and the
// sake cup each cover enough of the picture to be seen at a glance.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "TestWorld.h"
#include "engine/CameraRig.h"
#include "engine/Platform.h"
#include "engine/SceneFile.h"
#include "engine/Shape.h"
#include "frontend/desktop/OffscreenFrame.h"
#include "frontend/desktop/SceneRenderer.h"
#include "game/guests/Customer.h"

using engine::Vector3;
using Halvane::Brumalo::ClothesType;
using Halvane::Brumalo::Customer;

namespace {

constexpr int Width = 540, Height = 960;

int R(uint32_t p) { return (p >> 16) & 255; }
int G(uint32_t p) { return (p >> 8) & 255; }
int B(uint32_t p) { return p & 255; }

// The colour under some amount of light: a common factor on every channel.
bool LitAs(uint32_t p, engine::Color c) {
    const float top = std::max({c.r, c.g, c.b});
    const float k = std::max({R(p), G(p), B(p)}) / (255.0f * top);
    if (k < 0.45f || k > 1.05f) return false;
    return std::abs(R(p) - 255.0f * c.r * k) < 16 && std::abs(G(p) - 255.0f * c.g * k) < 16 &&
           std::abs(B(p) - 255.0f * c.b * k) < 16;
}

engine::Color ColorOf(const engine::SceneObject& part) {
    auto* shape = part.GetComponentInChildren<engine::Shape>(true);
    return shape ? shape->color : engine::Color{};
}

class GuestLooks : public TestWorld {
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
        auto* made = engine::SceneFile::InstantiateTemplate("Templates/Guest", nullptr);
        ASSERT_NE(made, nullptr);
        guest = made->GetComponent<Customer>();
        // The inn's overview camera, as it follows a player standing beside the guest.
        auto* rig = Make("Camera")->AddComponent<engine::CameraRig>();
        rig->transform().SetLocalPosition({0, 14, -11});
        rig->rotation = {50, 0, 0};
        rig->Snap();
        Frames(1);
    }
    // Pixels of `colour` in the picture now, kept in a PNG when BRUMALO_SHOTS names a folder.
    int Pixels(engine::Color colour, const std::string& shot) {
        frontend::OffscreenFrame frame(Width, Height);
        frontend::SceneRenderer renderer(frame.Renderer());
        renderer.Draw();
        if (const char* folder = std::getenv("BRUMALO_SHOTS")) frame.SavePng(std::string(folder) + "/guest-" + shot + ".png");
        int n = 0;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) n += LitAs(frame.Pixel(x, y), colour) ? 1 : 0;
        return n;
    }
    Customer* guest = nullptr;
};

TEST_F(GuestLooks, EachOutfitAndMarkerStandsOutFromTheOverview) {
    // At this distance a guest is about 45 pixels tall; a marker of 40 pixels reads at a glance.
    constexpr int Clear = 40, Small = 15;
    auto* own = (guest->female ? guest->defaultFemale : guest->defaultMale)[guest->defaultSkin].Get();
    const engine::Color ownColour = ColorOf(*own);
    EXPECT_GT(Pixels(ownColour, "own-clothes"), Clear * 3);

    guest->ChangeClothes(ClothesType::Yukata);
    const engine::Color sash = ColorOf(*guest->yukataLayer);
    const engine::Color body = ColorOf(*guest->YukataLayers[guest->female ? 0 : 1]);
    EXPECT_GT(Pixels(sash, "yukata"), Clear);
    EXPECT_GT(Pixels(body, "yukata-body"), Clear * 3);
    EXPECT_EQ(Pixels(ownColour, "yukata-own"), 0) << "the own clothes are off";
    EXPECT_GT(Pixels(ColorOf(*guest->halo), "halo"), Clear);

    guest->ChangeClothes(ClothesType::Towel);
    EXPECT_GT(Pixels(ColorOf(*guest->onsenLayer), "towel"), Clear * 3);

    guest->TurnOffHalo();
    guest->orderImgGO->SetActive(true);
    EXPECT_GT(Pixels(ColorOf(*guest->orderImgGO), "order-bubble"), Clear * 2);
    guest->alcoholGO->SetActive(true);
    EXPECT_GT(Pixels(ColorOf(*guest->alcoholGO), "sake-cup"), Small);
}

}  // namespace
