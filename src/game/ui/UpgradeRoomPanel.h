#pragma once
// The look choice of a paid room or staff upgrade: the new level's title and three cards, two free
// looks and the VIP look. A card chosen sends OnChosenVisualOption, which the paid point is waiting
// for; the point then closes the panel. The panel is shown for one point at a time (Owner).
#include <cstdint>
#include <string>

#include "app/screens/Frame.h"
#include "engine/Ref.h"
#include "engine/ui/Label.h"
#include "game/ui/UpgradeRoomOption.h"

namespace Halvane::Brumalo {

class UpgradeRoomPanel : public Tesk::Frame {
public:
    engine::Ref<engine::ui::Label> levelText;
    engine::Ref<UpgradeRoomOptionFree> option1, option2;
    engine::Ref<UpgradeRoomOptionVIP> optionVIP;

    void SetLevelTitleText(uint32_t nextLv);   // "LEVEL {0}"
    void SetOption1(const std::string& picture, uint32_t sakura, int32_t money);
    void SetOption2(const std::string& picture, uint32_t sakura, int32_t money);
    void SetOptionVIP(const std::string& picture, uint32_t sakura, int32_t money, int32_t goldUse);

    // The point the open panel chooses for; none while it is closed.
    const engine::Component* Owner() const { return IsShown() ? owner.Get() : nullptr; }
    void SetOwner(engine::Component* point) { owner = point; }

    void Bind(engine::FieldBinder& binder) override;

private:
    engine::Ref<engine::Component> owner;
};

}  // namespace Halvane::Brumalo
