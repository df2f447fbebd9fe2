#include "frontend/desktop/SceneBoot.h"

#include "frontend/headless/BootSequence.h"
#include "game/EventDefine.h"
#include "tesk/EventDispatcher.h"

namespace frontend {

void SceneBoot::Start(const std::string& scene, uint64_t seed, float frameTime) {
    BootSequence::Begin(scene, seed);
    BootSequence::RunToEnd(frameTime);
    Tesk::EventDispatcher::Instance()->Dispatch<Halvane::Brumalo::EventDefine::OnStartGame>();
}

}  // namespace frontend
