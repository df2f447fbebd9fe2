/*
 * Keeps a label in step with a stored amount: a start or a change event compares the shown value
 * with the store, then writes the new amount at once or starts a frame-by-frame count towards it.
 * The cache is the shared state. The count writes it on every step, so a count cut short leaves
 * the number on screen as the start of the next one. Each path that takes a new amount stops the
 * old count first, so one count at most drives the label.
 */
#include "app/currency/CurrencyListener.h"

#include <algorithm>

#include "app/UserData.h"
#include "app/currency/StringUtils.h"
#include "app/sound/SFX.h"
#include "app/sound/SoundEvent.h"
#include "engine/FieldBinder.h"
#include "engine/Time.h"
#include "tesk/EventDispatcherExtension.h"

namespace Tesk {

namespace {
// from + t x (to - from), truncated; never past `to`, so the cast stays in range.
uint64_t Lerp(uint64_t from, uint64_t to, float t) {
    // The subtraction is unsigned and needs from <= to, which holds because UpdateVisual starts a
    // count only when the cache is below the value. From 100 to 200 at t = 0.25 gives 125.
    const uint64_t span = to - from;
    const double part = static_cast<double>(t) * static_cast<double>(span);
    if (part >= static_cast<double>(span)) return to;
    return from + static_cast<uint64_t>(part);
}
}  // namespace

template <class T>
void CurrencyListener<T>::OnStart() {
    EventDispatcherExtension::AddListener(this, &CurrencyListener::OnCurrencyChanged, true);
    // With the cache equal to the store, UpdateVisual takes the branch that shows the amount
    // without counting.
    currencyCache = Value();
    UpdateVisual(false);
}

template <class T>
void CurrencyListener<T>::OnEnable() {
    if (!HasStarted()) return;   // the first run shows the amount itself
    StopCounting();
    currencyCache = Value();
    Show(currencyCache);
}

template <class T>
void CurrencyListener<T>::OnCurrencyChanged(const T& e) {
    UpdateVisual(CanShowCounting(e));
}

template <class T>
void CurrencyListener<T>::UpdateVisual(bool showCounting) {
    const uint64_t value = Value();
    // A count still running towards an older, larger amount must not overwrite this one.
    StopCounting();
    // With 500 shown and 300 stored the label drops to 300 here; from 300 to 500 it goes on to the
    // count below.
    if (currencyCache >= value) {
        currencyCache = value;
        Show(value);
        return;
    }
    counting = StartRoutine(Counting(currencyCache, value, showCounting));
}

template <class T>
bool CurrencyListener<T>::IsCounting() const {
    return counting && IsRoutineRunning(counting);
}

template <class T>
void CurrencyListener<T>::StopCounting() {
    if (counting) StopRoutine(counting);
    counting = {};
}

template <class T>
void CurrencyListener<T>::Show(uint64_t value) {
    if (currencyText) currencyText->SetText(StringUtils::ToDotCurrency(value));
}

template <class T>
engine::Routine CurrencyListener<T>::Counting(uint64_t from, uint64_t to, bool sound) {
    if (from == to) co_return;
    if (sound)
        if (auto* sfx = SFX::Instance()) sfx->PlaySound(SoundEvent::CurrencyCounting, 1);
    float elapsed = 0;
    for (;;) {
        // Tested before the step: going from 0 to 1000 in frames of 0.125 s with a duration of 0.3
        // shows 125, 250, 375 and then 1000. A duration of zero or less lands on the first pass
        // without waiting a frame.
        if (elapsed >= animDuration || currencyCache >= to) {
            currencyCache = to;
            Show(to);
            co_return;
        }
        elapsed += engine::Time::deltaTime();
        // Not divided by animDuration: the count covers that share of the way, then lands.
        currencyCache = Lerp(from, to, std::clamp(elapsed, 0.0f, 1.0f));
        Show(currencyCache);
        co_await engine::NextFrame();
    }
}

template <class T>
void CurrencyListener<T>::Bind(engine::FieldBinder& b) {
    b.Field("currencyText", currencyText);
    b.Field("animDuration", animDuration);
}

// The member bodies live in this source file, so each event type needs its own instantiation here
// for other files to link against.
template class CurrencyListener<UserData::OnCashChanged>;
template class CurrencyListener<UserData::OnGemChanged>;
template class CurrencyListener<UserData::OnTicketChanged>;

}  // namespace Tesk
