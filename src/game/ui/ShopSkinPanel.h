#pragma once
// The skin shop: a grid with an entry per skin of the catalogue (authored order, empty ids
// skipped), built once on the first run from the entry template; a tap on an owned skin makes it
// the skin in use, a tap on a skin claimed by ads counts one towards its requirement and the tap
// that reaches it unlocks and selects it; skins claimed by gems or cash cannot be had here. The
// name field edits the name on the player's name tag; the save button stores it. Exit goes home.
//
// Mend: the name was saved from the save button's own text, which threw the edit away; it is now
// saved from what was typed in the name field (an empty field keeps the stored name, as the store
// ignores an empty one). Tests: tests/game/ui/ShopSkinPanelTest.cpp.
#include <string>
#include <vector>

#include "app/screens/Frame.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ButtonUI.h"
#include "game/ui/ItemSkinUI.h"

namespace Halvane::Brumalo::UI {

class ShopSkinPanel : public Tesk::Frame {
public:
    engine::Ref<engine::ui::Button> btnExit;
    std::string itemSkinTemplate;                     // template path of an entry
    engine::Ref<engine::ui::RectTransform> itemsHolder;
    engine::Ref<ItemSkinUI> currentSelectedSkin;
    engine::Ref<ButtonUI> btnSaveNamePlayer;
    engine::Ref<engine::ui::InputField> inputField;
    int columns = 3;                                  // the grid's layout
    engine::Vector2 cellSize{300, 340};

    const std::vector<engine::Ref<ItemSkinUI>>& Entries() const { return entries; }

    void OnClickSkin(ItemSkinUI* entry);
    void SelectedItem(ItemSkinUI* entry);
    void SaveNameTag();

    void OnStart() override;
    void Bind(engine::FieldBinder& binder) override;

private:
    void BuildEntries();
    static void Announce();
    std::vector<engine::Ref<ItemSkinUI>> entries;
};

}  // namespace Halvane::Brumalo::UI
