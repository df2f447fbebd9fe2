#pragma once
// A label that shows one of the player's currencies and follows its change event T: a decrease
// shows at once, an increase counts up over at most animDuration, with a sound when the change
// asks for counting. It re-reads the store whenever it is enabled, since it hears nothing while
// hidden.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"
#include "tesk/CurrencyType.h"

namespace Tesk {

template <class T>
class CurrencyListener : public engine::Component {
public:
    engine::Ref<engine::ui::Label> currencyText;
    float animDuration = 0.3f;     // longest an increase is animated, in game seconds
    uint64_t currencyCache = 0;    // the value shown
    T eventKey{};

    virtual Tesk::CurrencyType CurrencyType() const = 0;
    virtual uint64_t Value() const = 0;                      // the stored amount now
    virtual bool CanShowCounting(const T& e) const = 0;

    void UpdateVisual(bool showCounting);
    bool IsCounting() const;

    void OnStart() override;
    void OnEnable() override;
    void Bind(engine::FieldBinder& binder) override;

private:
    void OnCurrencyChanged(const T& e);
    void Show(uint64_t value);
    void StopCounting();
    engine::Routine Counting(uint64_t from, uint64_t to, bool sound);

    engine::RoutineHandle counting;
};

}  // namespace Tesk
