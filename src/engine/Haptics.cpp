#include "engine/Haptics.h"

#include "engine/ResetHooks.h"

namespace engine {

void Haptics::Recorder::Vibrate(Kind kind) {
    entries.push_back(kind);
    ++total;
    if (entries.size() > MaxEntries) entries.pop_front();
}

void Haptics::Recorder::Clear() {
    entries.clear();
    total = 0;
}

Haptics& Haptics::Instance() {
    // Never destroyed, like the engine.
    static Haptics* haptics = new Haptics();
    return *haptics;
}

Haptics::Haptics() : backend(std::make_unique<Recorder>()) {
    AddResetHook([this] {
        if (auto* r = Recorded()) r->Clear();
    });
}

void Haptics::SetBackend(std::unique_ptr<Backend> b) { backend = b ? std::move(b) : std::make_unique<Recorder>(); }

Haptics::Recorder* Haptics::Recorded() { return dynamic_cast<Recorder*>(backend.get()); }

}  // namespace engine
