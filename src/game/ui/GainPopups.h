#pragma once
// Feedback on the player's gains: a floating "+N" over the character whenever cash is picked up
// (loose cash, tips, a whole pile), and a short burst on a paid point the moment it completes.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "game/EventDefine.h"

namespace Halvane::Brumalo {

class GainPopups : public engine::Component {
public:
    std::string popupTemplate = "Templates/GainPopup";   // a world sign with a FloatingText
    std::string burstTemplate = "Templates/Burst";       // pieces with a Burst
    float height = 2.7f;                                  // metres above the character's feet

    void Popup(uint64_t amount);          // "+N" over the character
    void BurstAt(engine::Vector3 where);  // a paid point completed there

    void Bind(engine::FieldBinder& binder) override;
    void OnCreate() override;

private:
    void OnCollected(const EventDefine::OnCashCollected& e);
};

}  // namespace Halvane::Brumalo
