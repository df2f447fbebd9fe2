#pragma once
// One card of the look choice: the look's picture and name, the sakura it awards ("+N") and the
// money it gives ("xN"). Choosing it sends OnChosenVisualOption with the card's look number
// (optionNum: 1 and 2 the free looks, 3 the VIP look), which the paid point is waiting for.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Halvane::Brumalo {

class UpgradeRoomOption : public engine::Component {
public:
    uint32_t optionNum = 1;
    engine::Ref<engine::ui::Image> avatar;
    engine::Ref<engine::ui::Label> rewardSakuraTxt, rewardMoneyTxt;
    engine::Ref<engine::ui::Label> lookName;   // the look's name, from its picture's ("bedroom_lv2_pine": "Pine")

    virtual void ChooseOption();
    void SetAvatar(const std::string& picture);   // an empty picture keeps the card's own
    void SetSakuraRewardText(uint32_t sakura);
    void SetRewardMoneyText(int32_t money);
    static std::string NameOfLook(const std::string& picture);

    void Bind(engine::FieldBinder& binder) override;
};

class UpgradeRoomOptionFree : public UpgradeRoomOption {
public:
    engine::Ref<engine::ui::Button> getBtn;

    void UpdateOption(const std::string& picture, uint32_t sakura, int32_t money);

    void OnStart() override;
    void Bind(engine::FieldBinder& binder) override;
};

// The VIP look: taken with the gold button (which spends nothing: there is no gem income) or by
// watching an advertisement; without one watched to the end the panel stays open.
class UpgradeRoomOptionVIP : public UpgradeRoomOption {
public:
    static constexpr const char* Placement = "upgrade_room";

    engine::Ref<engine::ui::Label> useGoldTxt;
    engine::Ref<engine::ui::Button> useGoldBtn, watchAdsBtn;

    void UpdateOption(const std::string& picture, uint32_t sakura, int32_t money, int32_t gold);
    void UseGold();
    void WatchAds();

    void OnStart() override;
    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Halvane::Brumalo
