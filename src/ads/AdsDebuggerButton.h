#pragma once
// A debug button that opens the mediation debugger; it removes its own object unless cheats or
// the full log are on (TeskConfig), so players never see it.
#include "engine/Component.h"

namespace Tesk::Api::Ads {

class AdsDebuggerButton : public engine::Component {
public:
    void OnCreate() override;
};

}  // namespace Tesk::Api::Ads
