#pragma once
// Records which animation state each layer plays and since when (game time); the front end draws
// from it. There is no state machine: game code names the state to play.
#include <map>
#include <string>

#include "engine/Component.h"

namespace engine {

class Animator : public Component {
public:
    std::string defaultState;   // played on layer 0 when the animator is first enabled, if set
    float speed = 1;            // playback speed the front end applies to every layer

    // Starts `stateName` on `layer`; the state already playing there keeps its start time.
    void Play(const std::string& stateName, int layer = 0);
    const std::string& CurrentState(int layer = 0) const;   // "" before anything played
    double StateStartTime(int layer = 0) const;             // game time the state started; 0 before
    float StateTime(int layer = 0) const;                   // game seconds in the current state
    bool IsPlaying(const std::string& stateName, int layer = 0) const { return CurrentState(layer) == stateName; }

    // Named float parameters (e.g. "Speed" for the walk cycle's pace); 0 when never set.
    void SetFloat(const std::string& parameter, float value) { floats[parameter] = value; }
    float GetFloat(const std::string& parameter) const;

    void Bind(FieldBinder& binder) override;
    void OnCreate() override;

private:
    struct LayerState {
        std::string state;
        double startTime = 0;
    };
    std::map<int, LayerState> layers;
    std::map<std::string, float> floats;
};

}  // namespace engine
