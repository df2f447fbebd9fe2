#pragma once
// Raises `callback` after `delayFirst` seconds of game time from its first run, then, with
// `loop`, every `loopDuration` seconds.
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/UiEvent.h"

namespace Tesk {

class Callback : public engine::Component {
public:
    float delayFirst = 0;
    bool loop = true;
    float loopDuration = 5;
    engine::ui::UiEvent<> callback;

    void OnStart() override;
    void Bind(engine::FieldBinder& binder) override;

private:
    engine::Routine Raise();
};

}  // namespace Tesk
