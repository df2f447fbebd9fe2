#pragma once
// A scene file loaded in the background while the active scene plays on, like an asynchronous
// scene load with its activation held back (SceneFile::LoadSceneAsync):
// - the first frame reads the file; each later frame builds the next `slice` objects into a scene
//   of the load's own, depth first as a whole load would, with no hooks run and nothing found by
//   the engine's searches; progress() rises from 0 to 0.9 with the objects built;
// - once every object is built and every reference resolved, progress() is 0.9 and the load
//   waits for allowSceneActivation; then, at the end of that frame, the built scene replaces the
//   active one, its objects get their hooks as a whole load's would, and isDone() turns true
//   (progress() 1);
// - a broken file raises ResourceError out of Engine::Step (naming file, object and field), and
//   what was built is removed without running any hook; the active scene stays.
// The engine steps it (Engine::StartBackgroundWork); a load dropped with the engine is undone.
// Tests: tests/engine/SceneLoadTest.cpp.
#include <memory>
#include <string>

#include "engine/Engine.h"

namespace engine {

class SceneLoad : public BackgroundWork {
public:
    static constexpr size_t DefaultSlice = 50;   // objects built a frame

    SceneLoad(std::string name, size_t slice);
    ~SceneLoad() override;
    SceneLoad(const SceneLoad&) = delete;
    SceneLoad& operator=(const SceneLoad&) = delete;

    bool allowSceneActivation = false;
    float progress() const { return shown; }
    bool isDone() const { return stage == Stage::Done; }
    const std::string& sceneName() const { return name; }

    bool Step() override;
    void Abandon() override;

private:
    enum class Stage { Reading, Building, Built, Switching, Done, Dropped };
    struct Build;   // the scene being built and its builder (SceneFile.cpp)

    void Read();
    void BuildSlice();
    void SwitchIn();

    std::string name;
    size_t slice;
    Stage stage = Stage::Reading;
    float shown = 0;
    std::unique_ptr<Build> build;
};

}  // namespace engine
