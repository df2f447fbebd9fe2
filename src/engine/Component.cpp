/*
 * Gives components a short way to their surroundings. Identity and transform come from the owning
 * object, routines go to the current RoutineScheduler, and activation and delayed calls go to the
 * Engine. Each request passes `this`, which ties the routine or call to its component.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneObject.h"

namespace engine {

Transform& Component::transform() const { return owner->transform(); }
Scene& Component::scene() const { return owner->scene(); }
const std::string& Component::name() const { return owner->name; }
const std::string& Component::tag() const { return owner->tag; }
bool Component::CompareTag(std::string_view t) const { return owner->tag == t; }

void Component::SetEnabled(bool value) {
    // Setting the same value again runs no hooks.
    if (enabledSelf == value) return;
    // The flag is stored before the engine is called, because ActivateComponent reads it to decide
    // whether OnEnable runs.
    enabledSelf = value;
    auto& engine = Engine::Instance();
    if (value) engine.ActivateComponent(this);
    else engine.DeactivateComponent(this, /*stopRoutines=*/false);
}

bool Component::IsActiveAndEnabled() const { return enabledNow; }

RoutineHandle Component::StartRoutine(Routine routine) {
    // An inactive object runs no routines, as on the phone engine.
    if (!owner || !owner->activeInHierarchy() || destroyed) return {};
    return RoutineScheduler::Current().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { RoutineScheduler::Current().Stop(handle); }
void Component::StopAllRoutines() { RoutineScheduler::Current().StopAll(this); }
bool Component::IsRoutineRunning(RoutineHandle handle) const { return RoutineScheduler::Current().IsRunning(handle); }

void Component::Invoke(const std::string& key, float delay, std::function<void()> fn) {
    Engine::Instance().AddInvoke(this, key, delay, std::move(fn));
}
// Passes the key by address; the overload without a key passes null, which the engine takes as
// every key of this component.
void Component::CancelInvoke(const std::string& key) { Engine::Instance().CancelInvoke(this, &key); }
void Component::CancelInvoke() { Engine::Instance().CancelInvoke(this, nullptr); }
bool Component::IsInvoking(const std::string& key) const { return Engine::Instance().IsInvoking(this, &key); }
bool Component::IsInvoking() const { return Engine::Instance().IsInvoking(this, nullptr); }

void Component::Bind(FieldBinder&) {}

}  // namespace engine
