#pragma once
// Stand-in: sakura awards count before the flying icons and the level-up panel land. Every
// RewardSakura adds its points one at a time through the progress store, as each arriving icon
// will, so the inn levels up (and pays the level's cash) exactly as it will with the icons.
#include "engine/Component.h"
#include "game/EventDefine.h"

namespace Halvane::Brumalo {

class SakuraRewardManager : public engine::Component {
public:
    void RewardSakura(const EventDefine::RewardSakura& e);

    void OnCreate() override;
};

}  // namespace Halvane::Brumalo
