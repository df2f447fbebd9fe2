/*
 * Stores a state name and its starting game time for each layer, and works out the time in a state
 * when asked instead of advancing it each frame. Play adds a layer on first use; the getters only
 * look up, so asking about an unknown layer or parameter adds nothing.
 */
#include "engine/Animator.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/Time.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animator);

namespace {
// CurrentState returns a reference, so an unknown layer needs a string that outlives the call.
const std::string None;
}

void Animator::Bind(FieldBinder& b) {
    b.Field("defaultState", defaultState);
    b.Field("speed", speed);
}

void Animator::OnCreate() {
    // A state already playing on layer 0 wins over the default.
    if (!defaultState.empty() && CurrentState(0).empty()) Play(defaultState, 0);
}

void Animator::Play(const std::string& stateName, int layer) {
    LayerState& l = layers[layer];
    // Without this, a Play repeated every frame would hold StateTime at zero.
    if (l.state == stateName && !stateName.empty()) return;
    l.state = stateName;
    l.startTime = Time::time();
}

const std::string& Animator::CurrentState(int layer) const {
    auto it = layers.find(layer);
    return it == layers.end() ? None : it->second.state;
}

double Animator::StateStartTime(int layer) const {
    auto it = layers.find(layer);
    return it == layers.end() ? 0 : it->second.startTime;
}

float Animator::StateTime(int layer) const {
    auto it = layers.find(layer);
    // Subtracted as doubles and narrowed afterwards, so short times stay exact late in a long
    // session.
    return it == layers.end() ? 0 : static_cast<float>(Time::time() - it->second.startTime);
}

float Animator::GetFloat(const std::string& parameter) const {
    auto it = floats.find(parameter);
    return it == floats.end() ? 0 : it->second;
}

}  // namespace engine
