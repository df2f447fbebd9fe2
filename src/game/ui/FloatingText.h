#pragma once
// A short-lived text that rises and fades, then removes its object: the "+N" over the player when
// cash is picked up, and the level-up notice. Rises `rise` metres in the world, or canvas units
// when the object is laid out on a screen canvas.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {
class Graphic;
}

namespace Halvane::Brumalo {

class FloatingText : public engine::Component {
public:
    float rise = 1;        // metres (world) or canvas units (screen)
    float duration = 1;    // seconds of game time until it is gone
    float hold = 0.3f;     // share of the duration spent at full strength before fading

    void Bind(engine::FieldBinder& binder) override;
    void OnStart() override;
    void OnUpdate() override;

private:
    struct Faded {
        engine::ui::Graphic* graphic;
        float alpha;
    };
    std::vector<Faded> faded;
    engine::Vector3 start;
    engine::Vector2 startAnchored;
    bool onScreen = false;
    float age = 0;
};

}  // namespace Halvane::Brumalo
