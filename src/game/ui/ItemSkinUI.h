#pragma once
// One entry of the skin shop's grid: the skin's picture, the hot badge, the lock while it is not
// owned, the selection background while it is in use, and a status label: "Selected", "Use", or
// for a skin claimed by ads "<watched>/<required> Ads" with the ad mark. Ownership is always read
// from the progress store, never from the catalogue's `owner`.
#include <functional>

#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "game/catalogue/SkinData.h"
#include "game/ui/ButtonUI.h"
#include "game/ui/ItemUI.h"

namespace Halvane::Brumalo::UI {

class ItemSkinUI : public ButtonUI {
public:
    static constexpr const char* SelectedText = "Selected";
    static constexpr const char* UseText = "Use";

    engine::Ref<engine::SceneObject> selectedBackGround;
    engine::Ref<engine::SceneObject> bestPrice;   // the hot badge
    engine::Ref<engine::ui::Image> lockImg;
    engine::Ref<ItemUI> textItem;                 // its icon is the ad mark
    SkinData Data;

    bool OwnerSkin() const;
    void Populate(const SkinData& data, bool ownerSkin, bool isSlected, std::function<void(ItemSkinUI*)> callback);
    void Selected(bool selected);
    void CheckText(bool usingSkin, bool lockByAds);
    void CheckTypeClaimSkin(bool usingSkin);
    void LockSkin();
    void UnlockSkins(bool unlock);

    void Bind(engine::FieldBinder& binder) override;

private:
    void ShowAdMark(bool shown);
};

}  // namespace Halvane::Brumalo::UI
