/*
 * Builds the active scene's mesh when it is first asked for, and passes each navigation step's
 * game time to the registered agents.
 */
#include "engine/NavigationSystem.h"

#include <algorithm>

#include "engine/NavAgent.h"
#include "engine/Time.h"

namespace engine {

NavigationSystem& NavigationSystem::Instance() { return Engine::Instance().navigation(); }

NavMesh& NavigationSystem::Mesh() {
    if (!built) Rebuild();
    return mesh;
}

void NavigationSystem::Rebuild() {
    // Set whatever Build returns, so a scene without floors is not built again at every Mesh call.
    built = true;
    ++version;
    mesh.Build(Engine::Instance().ActiveScene());
}

void NavigationSystem::Add(NavAgent* agent) {
    // An agent listed twice would advance twice per step.
    if (std::find(agents.begin(), agents.end(), agent) == agents.end()) agents.push_back(agent);
}

void NavigationSystem::Remove(NavAgent* agent) { std::erase(agents, agent); }

void NavigationSystem::Step(Phase phase) {
    if (phase != Phase::Navigation) return;
    const float dt = Time::deltaTime();
    if (dt <= 0) return;
    for (NavAgent* agent : agents) agent->Advance(dt);
}

void NavigationSystem::OnSceneUnloaded(Scene&) {
    mesh.Clear();
    built = false;
}

}  // namespace engine
