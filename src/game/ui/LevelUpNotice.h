#pragma once
// Stand-in for the level-up panel (it comes with the progression screens): when the inn's level
// rises, a notice floats up the screen saying the new level and the cash reward it paid. Lives on
// a screen canvas and makes the notice under it.
#include <string>

#include "engine/Component.h"

namespace Halvane::Brumalo {

class LevelUpNotice : public engine::Component {
public:
    std::string noticeTemplate = "Templates/Notice";   // a label with a FloatingText

    // "Inn level 3!  +100" for level 3 with a reward of 100; no reward, no amount.
    static std::string Text(uint32_t level, uint64_t reward);

    void Bind(engine::FieldBinder& binder) override;
    void OnCreate() override;

private:
    void OnUpLevel();
};

}  // namespace Halvane::Brumalo
