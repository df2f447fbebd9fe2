/*
 * Listens from creation for RewardSakura and splits an award into single AddSakura(1) calls: an
 * award of 4 makes four, an award of 0 none.
 */
#include "game/progression/SakuraRewardManager.h"

#include "app/UserData.h"
#include "engine/ComponentRegistry.h"
#include "tesk/EventDispatcherExtension.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(SakuraRewardManager);

void SakuraRewardManager::OnCreate() { Tesk::EventDispatcherExtension::AddListener(this, &SakuraRewardManager::RewardSakura); }

void SakuraRewardManager::RewardSakura(const EventDefine::RewardSakura& e) {
    for (uint32_t i = 0; i < e.sakura; ++i) Tesk::UserData::AddSakura(1);
}

}  // namespace Halvane::Brumalo
