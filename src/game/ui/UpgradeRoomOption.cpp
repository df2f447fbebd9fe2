/*
 * Fills the cards of the look choice and turns a tap into one event. UpdateOption hands the
 * picture, sakura and money to the setters of the shared base class, and the VIP card adds its
 * gold figure. The free button, the gold button and the reward callback all end in ChooseOption,
 * which dispatches OnChosenVisualOption with optionNum, so the event does not tell which button
 * was used.
 */
#include "game/ui/UpgradeRoomOption.h"

#include <cctype>

#include <fmt/format.h>

#include "ads/AdsManager.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "game/EventDefine.h"
#include "tesk/EventDispatcherExtension.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(UpgradeRoomOptionFree);
ENGINE_REGISTER_COMPONENT(UpgradeRoomOptionVIP);

void UpgradeRoomOption::Bind(engine::FieldBinder& b) {
    b.Field("optionNum", optionNum);
    b.Field("avatar", avatar);
    b.Field("rewardSakuraTxt", rewardSakuraTxt);
    b.Field("rewardMoneyTxt", rewardMoneyTxt);
    b.Field("lookName", lookName);
}

void UpgradeRoomOption::ChooseOption() {
    Tesk::EventDispatcherExtension::Dispatch(this, EventDefine::OnChosenVisualOption{optionNum});
}

std::string UpgradeRoomOption::NameOfLook(const std::string& picture) {
    // Takes what follows the last underscore: "bedroom_lv2_pine" gives "pine", then "Pine".
    // Without an underscore rfind returns npos, npos + 1 wraps to 0 and the whole string is kept.
    // A trailing underscore gives an empty name, hence the test below.
    std::string name = picture.substr(picture.rfind('_') + 1);
    // toupper is undefined for negative values other than EOF, and char may be signed, so the cast
    // to unsigned char is needed.
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

void UpgradeRoomOption::SetAvatar(const std::string& picture) {
    // Leaving here keeps picture and name together: neither changes.
    if (picture.empty()) return;
    if (avatar) avatar->sprite = picture;
    if (lookName) lookName->SetText(NameOfLook(picture));
}

void UpgradeRoomOption::SetSakuraRewardText(uint32_t sakura) {
    if (rewardSakuraTxt) rewardSakuraTxt->SetText(fmt::format("+{0}", sakura));
}

void UpgradeRoomOption::SetRewardMoneyText(int32_t money) {
    if (rewardMoneyTxt) rewardMoneyTxt->SetText(fmt::format("x{0}", money));
}

void UpgradeRoomOptionFree::Bind(engine::FieldBinder& b) {
    UpgradeRoomOption::Bind(b);
    b.Field("getBtn", getBtn);
}

void UpgradeRoomOptionFree::OnStart() {
    if (getBtn) getBtn->onClick.AddListener([this] { ChooseOption(); });
}

void UpgradeRoomOptionFree::UpdateOption(const std::string& picture, uint32_t sakura, int32_t money) {
    SetAvatar(picture);
    SetRewardMoneyText(money);
    SetSakuraRewardText(sakura);
}

void UpgradeRoomOptionVIP::Bind(engine::FieldBinder& b) {
    // Binds the shared fields. Without this call optionNum would keep its default of 1 and the
    // card would report the first free look.
    UpgradeRoomOption::Bind(b);
    b.Field("useGoldTxt", useGoldTxt);
    b.Field("useGoldBtn", useGoldBtn);
    b.Field("watchAdsBtn", watchAdsBtn);
}

void UpgradeRoomOptionVIP::OnStart() {
    if (useGoldBtn) useGoldBtn->onClick.AddListener([this] { UseGold(); });
    if (watchAdsBtn) watchAdsBtn->onClick.AddListener([this] { WatchAds(); });
}

void UpgradeRoomOptionVIP::UpdateOption(const std::string& picture, uint32_t sakura, int32_t money, int32_t gold) {
    SetAvatar(picture);
    SetRewardMoneyText(money);
    SetSakuraRewardText(sakura);
    if (useGoldTxt) useGoldTxt->SetText(std::to_string(gold));
}

void UpgradeRoomOptionVIP::UseGold() { ChooseOption(); }

void UpgradeRoomOptionVIP::WatchAds() {
    auto* ads = AdsManager::Instance();
    if (!ads) return;
    // The reward callback may run after the card is gone, so it holds a Ref and tests it instead
    // of capturing this.
    engine::Ref<UpgradeRoomOptionVIP> self(this);
    ads->ShowRewardVideo(Placement, [self] {
        if (self) self->ChooseOption();
    }, {}, true);
}

}  // namespace Halvane::Brumalo
