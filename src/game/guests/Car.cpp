/*
 * Moves a car with tweens that replace one another, and chains the parking legs through completion
 * callbacks until the last one destroys the car.
 */
#include "game/guests/Car.h"

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/FieldBinder.h"
#include "engine/Random.h"
#include "engine/SceneFile.h"
#include "engine/Tween.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Car);

void Car::Bind(engine::FieldBinder& b) {
    b.Field("finishPos", finishPos);
    b.Field("slope", slope);
    b.Field("models", models);
    b.Field("model", model);
}

void Car::RandomModel() {
    if (models.empty()) return;
    const std::string& body = models[engine::Random::Range(0, static_cast<int>(models.size()))];
    // Without a separate model node the body hangs from the car itself, and the tilt on parking is
    // skipped.
    engine::SceneFile::InstantiateTemplate(body, model ? model.Get() : &transform());
}

// A car sent on while still driving leaves its earlier way at once.
void Car::MoveTo(engine::Vector3 destination) {
    engine::Tween::Kill(&transform());
    engine::Tween::MoveZ(transform(), destination.z, LaneMoveTime).SetEase(engine::Ease::OutBack);
}

void Car::MoveIntoParking() {
    engine::Tween::Kill(&transform());
    // The gate takes 0.3 s; then the 0.1 s tilt and the 1 s roll start together, so the car is
    // gone about 1.3 s after being let in.
    engine::Tween::MoveZ(transform(), z1, GateTime).SetEase(engine::Ease::Linear).OnComplete([this] {
        if (model) engine::Tween::Rotate(*model, slope, TiltTime);
        engine::Tween::Move(transform(), finishPos, ParkTime).SetEase(engine::Ease::Linear).OnComplete([this] { DestroyItself(); });
    });
}

void Car::DestroyItself() { engine::Destroy(&gameObject()); }

}  // namespace Halvane::Brumalo
