#pragma once
// The daily reward panel: claim and extra both only close it; nothing is granted and nothing in
// the game opens it.
#include "app/screens/Frame.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"

namespace Halvane::Brumalo {

class DailyRewardPanel : public Tesk::Frame {
public:
    engine::Ref<engine::ui::Button> btnClaim, btnExtra;

    void OnStart() override;
    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Halvane::Brumalo
