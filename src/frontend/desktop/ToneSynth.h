#pragma once
// Placeholder sounds until recorded clips exist: each clip id gets a short synthesised sound —
// coins chime, cleaning swishes (noise), wins and unlocks arpeggiate, the music is a soft looping
// pentatonic tune — and any other id a short tone whose pitch follows from its name.
#include <cstdint>
#include <string>
#include <vector>

namespace frontend {

class ToneSynth {
public:
    // Interleaved stereo 16-bit samples at `sampleRate`.
    static std::vector<int16_t> Synthesize(const std::string& clipId, int sampleRate);
};

}  // namespace frontend
