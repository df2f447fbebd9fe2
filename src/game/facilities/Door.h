#pragma once
// A door of two leaves that opens while anyone stands in its volume and closes behind the last
// one; bodies tagged "Ignore" do not count.
#include <string>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace Halvane::Brumalo {

class Door : public engine::Component {
public:
    static constexpr const char* Open = "Open";
    static constexpr const char* Close = "Close";

    engine::Ref<engine::Animator> animator1, animator2;   // the two leaves

    void OnInteract(const std::string& state);   // plays the state on both leaves
    int Inside() const { return inside; }

    void Bind(engine::FieldBinder& binder) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    bool Counts(const engine::Collider& other) const;
    int inside = 0;
};

}  // namespace Halvane::Brumalo
