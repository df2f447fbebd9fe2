#pragma once
// The five-tab bar: a tap on a tab whose panel is not open closes the top screen at once, resets
// every tab (interactable, unselected, 190 wide), widens this one to 300, opens its panel and
// selects it; a tap on the open tab changes nothing. `frames` holds the panels by index: 0 talent,
// 1 costume, 2 map, 3 daily, 4 shop. Registered as "Brumalo.NavigationBar".
#include <vector>

#include "app/screens/Frame.h"
#include "app/sound/ButtonEffect.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace Halvane::Brumalo {

class NavigationBar : public engine::Component {
public:
    static constexpr float TabWidth = 190;
    static constexpr float OpenTabWidth = 300;
    enum Tab { Talent = 0, Costume = 1, Map = 2, Daily = 3, Shop = 4 };

    engine::Ref<Tesk::ButtonEffect> btnDaily, btnShop, btnTalentTree, btnCostume, btnMap;
    std::vector<engine::Ref<Tesk::Frame>> frames;

    void OnTab(Tab tab);
    static void ScaleEffectButton(Tesk::ButtonEffect* button, float size);   // sets its width

    void OnStart() override;
    void Bind(engine::FieldBinder& binder) override;

private:
    Tesk::ButtonEffect* ButtonOf(Tab tab) const;
    void ResetTabs();
};

}  // namespace Halvane::Brumalo
