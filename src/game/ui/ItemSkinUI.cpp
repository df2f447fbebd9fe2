/*
 * Fills one shop entry from a copy of its skin data and derives lock, label and ad mark from that
 * copy and the stored ownership. Populate runs the whole sequence; Selected and UnlockSkins change
 * parts of it later. The label and the ad mark are shared by the selection and lock steps, so the
 * order of those steps decides what is seen.
 */
#include "game/ui/ItemSkinUI.h"

#include <fmt/format.h>

#include "app/UserData.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "tesk/Logs.h"

namespace Halvane::Brumalo::UI {

ENGINE_REGISTER_COMPONENT(ItemSkinUI);

bool ItemSkinUI::OwnerSkin() const { return Tesk::UserData::OwnerSkin(Data.id); }

// Data is stored first because the steps below read the id and claim type from it.
// CheckTypeClaimSkin must follow Selected: Selected hides the ad mark, and the lock step turns it
// on again for a skin claimed by ads.
void ItemSkinUI::Populate(const SkinData& data, bool, bool isSlected, std::function<void(ItemSkinUI*)> callback) {
    Data = data;
    Selected(isSlected);
    SetIcon(data.skin2D, false, true);
    if (bestPrice) bestPrice->SetActive(data.isHot);
    CheckTypeClaimSkin(false);
    if (auto* effect = Button()) {
        // The listener holds a Ref and tests it at the tap, since the entry may be gone by then.
        engine::Ref<ItemSkinUI> self(this);
        effect->AddListener(
            [self, callback = std::move(callback)] {
                if (self && callback) callback(self.Get());
            },
            true);
    }
}

void ItemSkinUI::Selected(bool selected) {
    if (selectedBackGround) selectedBackGround->SetActive(selected);
    CheckText(selected, Data.typeClaim == TypeClaimSkin::Ads);
}

void ItemSkinUI::ShowAdMark(bool shown) {
    if (textItem && textItem->Icon()) textItem->Icon()->gameObject().SetActive(shown);
}

// An owned skin shows "Selected" or "Use". One not owned keeps its label visible only when ads
// unlock it, with the text left untouched, because LockSkin writes the count there.
void ItemSkinUI::CheckText(bool usingSkin, bool lockByAds) {
    ShowAdMark(false);
    if (!textItem) return;
    if (!OwnerSkin()) {
        textItem->gameObject().SetActive(lockByAds);
        return;
    }
    Logs::Log(fmt::format("using skin {0}", usingSkin ? "True" : "False"));
    textItem->gameObject().SetActive(true);
    textItem->SetText(usingSkin ? SelectedText : UseText, true);
}

void ItemSkinUI::CheckTypeClaimSkin(bool) {
    const bool owned = OwnerSkin();
    if (lockImg) lockImg->gameObject().SetActive(!owned);
    if (!owned) LockSkin();
}

// With 1 ad watched of 3 required the label reads "1/3 Ads". Other claim types get the lock alone.
void ItemSkinUI::LockSkin() {
    if (lockImg) lockImg->gameObject().SetActive(true);
    ShowAdMark(false);
    if (Data.typeClaim != TypeClaimSkin::Ads) return;
    ShowAdMark(true);
    if (textItem)
        textItem->SetText(fmt::format("{0}/{1} Ads", Tesk::UserData::GetAmountSkinAdsWatched(Data.id), Data.amountRequire), true);
}

void ItemSkinUI::UnlockSkins(bool unlock) {
    if (lockImg) lockImg->gameObject().SetActive(!unlock);
}

void ItemSkinUI::Bind(engine::FieldBinder& b) {
    ButtonUI::Bind(b);
    b.Field("selectedBackGround", selectedBackGround);
    b.Field("bestPrice", bestPrice);
    b.Field("lockImg", lockImg);
    b.Field("textItem", textItem);
}

}  // namespace Halvane::Brumalo::UI
