#include "engine/TweenRunner.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"

namespace engine {

namespace {
// Frame times are floats summed into doubles: a loop within this of its end has ended.
constexpr double EndSlack = 1e-6;

// A failing callback is logged and the other tweens go on, as with component hooks.
void Call(const std::function<void()>& fn, const char* what) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        if (!Resources::NoteIfBroken(e))
            Log::Error(fmt::format("[Tween] {} raised: {}", what, e.what()));
    } catch (...) {
        Log::Error(fmt::format("[Tween] {} raised an unknown error", what));
    }
}
}  // namespace

float TweenState::Fraction(double progress, int loop) const {
    bool backward = loopType == LoopType::Yoyo && loop % 2 == 1;
    float p = static_cast<float>(backward ? 1.0 - progress : progress);
    return customEase ? customEase(p) : EaseValue(ease, p);
}

TweenRunner& TweenRunner::Instance() { return Engine::Instance().tweens(); }

void TweenRunner::Add(std::shared_ptr<TweenState> tween) {
    (stepping ? pending : active).push_back(std::move(tween));
}

template <class Pred>
int TweenRunner::KillWhere(Pred pred, bool complete) {
    // A snapshot: OnComplete may start or kill tweens.
    std::vector<std::shared_ptr<TweenState>> hit;
    for (auto* list : {&active, &pending})
        for (auto& t : *list)
            if (!t->finished && pred(*t)) hit.push_back(t);
    for (auto& t : hit) Kill(*t, complete);
    Purge();
    return static_cast<int>(hit.size());
}

int TweenRunner::Kill(const void* key, bool complete) {
    if (!key) return 0;
    return KillWhere([key](const TweenState& t) { return t.key == key && t.Alive(); }, complete);
}

int TweenRunner::KillAll(bool complete) {
    return KillWhere([](const TweenState& t) { return t.Alive(); }, complete);
}

void TweenRunner::Kill(TweenState& t, bool complete) {
    if (t.finished) return;
    if (complete && t.Alive()) {
        Finish(t);
    } else {
        t.finished = true;
    }
    Purge();
}

void TweenRunner::Finish(TweenState& t) {
    t.finished = true;   // first, so that a callback killing it again is a no-op
    if (!t.started) {
        t.started = true;
        t.Capture();
    }
    // An endless tween ends where its current loop would.
    int last = t.loops < 0 ? t.loopsDone : t.loops - 1;
    t.loopsDone = last + 1;
    t.Apply(t.Fraction(1.0, last));
    Call(t.onUpdate, "OnUpdate");
    Call(t.onComplete, "OnComplete");
}

bool TweenRunner::IsTweening(const void* key) const {
    if (!key) return false;
    for (auto* list : {&active, &pending})
        for (auto& t : *list)
            if (t->key == key && !t->finished && t->Alive()) return true;
    return false;
}

int TweenRunner::Count() const {
    int n = 0;
    for (auto* list : {&active, &pending})
        for (auto& t : *list)
            if (!t->finished && t->Alive()) ++n;
    return n;
}

void TweenRunner::Step(Phase phase) {
    if (phase != Phase::Tweens) return;
    const double gameDt = Time::deltaTime();
    const double realDt = Time::unscaledDeltaTime();
    stepping = true;
    // Indexing, not iterators: nothing joins `active` while stepping, and nothing leaves it.
    for (size_t i = 0; i < active.size(); ++i) {
        TweenState& t = *active[i];
        if (t.finished) continue;
        if (!t.Alive()) {
            t.finished = true;
            continue;
        }
        Advance(t, t.realtime ? realDt : gameDt);
    }
    stepping = false;
    Purge();
}

void TweenRunner::Advance(TweenState& t, double dt) {
    if (!t.started) {
        t.waited += dt;
        if (t.waited + EndSlack < t.delay) return;
        dt = std::max(0.0, t.waited - t.delay);
        t.started = true;
        t.Capture();
    }
    t.elapsed += dt;
    if (t.duration <= 0) {
        // Without a duration every loop ends at once; an endless one ends one loop a frame.
        if (t.loops >= 0) {
            Finish(t);
            return;
        }
        t.Apply(t.Fraction(1.0, t.loopsDone++));
        t.elapsed = 0;
        Call(t.onUpdate, "OnUpdate");
        return;
    }
    // Whole loops ended this frame, counted at once so that long frames cost nothing extra.
    double ended = std::floor((t.elapsed + EndSlack) / t.duration);
    if (ended >= 1) {
        if (t.loops >= 0 && t.loopsDone + ended >= t.loops) {
            Finish(t);
            return;
        }
        t.loopsDone += static_cast<int>(ended);
        t.elapsed = std::max(0.0, t.elapsed - ended * t.duration);
    }
    t.Apply(t.Fraction(t.elapsed / t.duration, t.loopsDone));
    Call(t.onUpdate, "OnUpdate");
}

void TweenRunner::Purge() {
    if (stepping) return;
    auto gone = [](const std::shared_ptr<TweenState>& t) { return t->finished || !t->Alive(); };
    std::erase_if(active, gone);
    for (auto& t : pending)
        if (!gone(t)) active.push_back(std::move(t));
    pending.clear();
}

void TweenRunner::OnSceneUnloaded(Scene& scene) {
    const bool everything = &scene == &Engine::Instance().PersistentScene();
    // Bound tweens of the unloaded scene are dead already; unbound ones may hold pointers into it.
    KillWhere([everything](const TweenState& t) { return everything || !t.life || !t.life->alive; }, false);
}

}  // namespace engine
