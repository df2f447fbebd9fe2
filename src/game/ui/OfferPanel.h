#pragma once
// The offer panel: a booster's (money or a faster ride) or the VIP guest's. The pay button takes a
// booster for its price in cash ("Money not enough!" when short; a money booster costs exactly
// what it gives) and calls the VIP for nothing; the advertisement button does either once an ad
// was watched; the close button leaves the booster on the floor (step off and back to reopen).
// Every choice closes the panel, an advertisement not watched too, after its "AD NOT AVAILABLE!".
#include <cstdint>
#include <functional>
#include <string>

#include "app/screens/Frame.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Halvane::Brumalo {

class BoosterCollectable;
class CustomerVIP;

class OfferPanel : public Tesk::Frame {
public:
    static constexpr const char* Placement = "offer";
    static constexpr const char* MoneyNotEnough = "Money not enough!";

    engine::Ref<engine::ui::Button> closeBtn, useGoldBtn, watchAdsBtn;
    engine::Ref<engine::ui::Label> titlePopup, content, value, useTime;
    engine::Ref<engine::ui::Image> avatar;
    engine::Ref<engine::SceneObject> moneyUnitIcon, useTimeBanner;
    std::function<void(BoosterCollectable*)> removeOnCallBack;
    engine::Ref<BoosterCollectable> boosterObj;
    std::function<void(CustomerVIP*)> vipCallback;
    engine::Ref<CustomerVIP> vip;
    bool isBooster = false;

    void SetPanelInfo(const std::string& title, const std::string& text, uint64_t amount, float minutes,
                      const std::string& picture, std::function<void(BoosterCollectable*)> callback, BoosterCollectable* booster);
    void SetPanelInfo(const std::string& title, const std::string& text, const std::string& picture,
                      std::function<void(CustomerVIP*)> callback, CustomerVIP* guest);
    void OnClose();
    void OnPay();
    void OnWatch();
    bool IsForBooster(const BoosterCollectable* booster) const { return isBooster && boosterObj.Get() == booster; }

    void OnStart() override;
    void Bind(engine::FieldBinder& binder) override;

private:
    void Accept();   // the booster's or the VIP's callback
    void Close();
    bool waitingForAd = false;
};

}  // namespace Halvane::Brumalo
