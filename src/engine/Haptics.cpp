/*
 * Holds one replaceable vibration backend, by default a recorder that keeps recent requests in
 * memory.
 */
#include "engine/Haptics.h"

#include "engine/Engine.h"

namespace engine {

void Haptics::Recorder::Vibrate(Kind kind) {
    entries.push_back(kind);
    ++total;
    // Drops the oldest entry; total still counts it.
    if (entries.size() > MaxEntries) entries.pop_front();
}

void Haptics::Recorder::Clear() {
    entries.clear();
    total = 0;
}

Haptics& Haptics::Instance() { return Engine::Instance().haptics(); }

Haptics::Haptics() : backend(std::make_unique<Recorder>()) {}

// Passing null restores a fresh, empty recorder.
void Haptics::SetBackend(std::unique_ptr<Backend> b) { backend = b ? std::move(b) : std::make_unique<Recorder>(); }

// Null while another kind of backend is set.
Haptics::Recorder* Haptics::Recorded() { return dynamic_cast<Recorder*>(backend.get()); }

}  // namespace engine
