#pragma once
// Keeps every running tween and steps them in the engine's tween phase. Game code uses Tween;
// this is the engine side.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Ease.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/Tween.h"

namespace engine {

// One tween: its settings, its progress and how it reads and writes its value.
struct TweenState {
    virtual ~TweenState() = default;
    virtual void Capture() = 0;               // reads the start value when the delay ends
    virtual void Apply(float fraction) = 0;   // 0 is the start, 1 the end, both exactly

    const void* key = nullptr;                // what Kill(target) matches: the target's whole object
    std::shared_ptr<RefBlock> life;           // the target's liveness; null when it has none
    float duration = 0;
    float delay = 0;
    int loops = 1;                            // below 0: for ever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::function<float(float)> customEase;   // replaces `ease` when set
    bool realtime = false;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    double waited = 0;                        // delay seconds passed
    double elapsed = 0;                       // seconds into the current loop
    int loopsDone = 0;
    bool started = false;                     // the delay is over and the start value read
    bool finished = false;                    // completed or killed

    bool Alive() const { return !life || life->alive; }
    float Fraction(double progress, int loop) const;   // eased, yoyo loops running backward
};

class TweenRunner : public EngineSystem {
public:
    static TweenRunner& Instance();           // the current engine's

    TweenRunner() = default;

    void Add(std::shared_ptr<TweenState> tween);
    int Kill(const void* key, bool complete); // every live tween on `key`; returns how many
    void Kill(TweenState& tween, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const void* key) const;
    int Count() const;                        // live tweens, those starting next frame included

    void Step(Phase phase) override;
    // A scene change ends every tween not bound to a surviving target; the persistent scene's
    // tear-down (the engine's end) ends them all.
    void OnSceneUnloaded(Scene& scene) override;

private:
    void Advance(TweenState& tween, double dt);
    void Finish(TweenState& tween);
    void Purge();
    template <class Pred> int KillWhere(Pred pred, bool complete);

    std::vector<std::shared_ptr<TweenState>> active;
    std::vector<std::shared_ptr<TweenState>> pending;   // made while stepping: they start next frame
    bool stepping = false;
};

}  // namespace engine
