#include "frontend/desktop/SceneBoot.h"

#include "engine/Prefs.h"
#include "frontend/headless/AdWatcher.h"
#include "frontend/headless/BootSequence.h"

namespace frontend {

void SceneBoot::Start(const std::string& scene, uint64_t seed, float frameTime) {
    // The start is one change of the progress: a first start's seeding, what the scene restores
    // and the points it shows are saved in one commit.
    engine::Prefs::Transaction boot(engine::Prefs::Current());
    BootSequence::Begin(scene, seed);
    AdWatcher watcher;   // answers the consent form and sits through the app-open ad, as a player
    BootSequence::RunToEnd(frameTime, [&watcher] { watcher.Update(); });
}

}  // namespace frontend
