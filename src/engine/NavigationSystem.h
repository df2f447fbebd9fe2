#pragma once
// Steps every enabled NavAgent in the engine's navigation phase, by game time (a time scale of 0
// freezes them), and holds the active scene's navigation mesh. The mesh is built from the active
// scene on first use (the first plan or query after a scene is loaded, whether from a file or in
// code) and again on Rebuild(), e.g. when walls come down, which remakes only the tiles whose shapes
// changed (NavMesh.h); shapes changed in between are not seen.
#include <cstdint>
#include <vector>

#include "engine/Engine.h"
#include "engine/NavMesh.h"

namespace engine {

class NavAgent;

class NavigationSystem : public EngineSystem {
public:
    static NavigationSystem& Instance();   // the current engine's

    NavigationSystem() = default;

    NavMesh& Mesh();                      // the active scene's mesh, built if it is not yet
    void Rebuild();                       // builds the mesh again now; walking agents re-plan
    bool IsBuilt() const { return built; }   // without building it
    uint64_t MeshVersion() const { return version; }   // changes with every build
    NavMeshSettings& Settings() { return mesh.settings; }   // defaults in every new engine

    void Add(NavAgent* agent);            // NavAgent calls these as it is enabled and disabled
    void Remove(NavAgent* agent);

    void Step(Phase phase) override;
    void OnSceneUnloaded(Scene& scene) override;   // forgets the mesh; the next scene builds its own

private:
    NavMesh mesh;
    bool built = false;
    uint64_t version = 0;
    std::vector<NavAgent*> agents;
};

}  // namespace engine
