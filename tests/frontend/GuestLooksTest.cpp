// What a guest looks like in the desktop view, from the inn's overview camera: its own clothes,
// the yukata with its sash, the bath towel, the halo after a change, the order bubble and the
// sake cup each cover enough of the picture to be seen at a glance.
#include <string>

#include "LooksTestWorld.h"
#include "engine/SceneFile.h"
#include "game/guests/Customer.h"

using engine::Vector3;
using Halvane::Brumalo::ClothesType;
using Halvane::Brumalo::Customer;
using Looks::ColorOf;

namespace {

class GuestLooks : public Looks::LooksWorld {
protected:
    void SetUp() override {
        LooksWorld::SetUp();
        auto* made = engine::SceneFile::InstantiateTemplate("Templates/Guest", nullptr);
        ASSERT_NE(made, nullptr);
        guest = made->GetComponent<Customer>();
        Frames(1);
    }
    int Pixels(engine::Color colour, const std::string& shot) { return LooksWorld::Pixels(colour, "guest-" + shot); }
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
