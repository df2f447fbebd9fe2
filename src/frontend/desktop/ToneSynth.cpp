/*
 * Makes sound effects and music from arithmetic alone, choosing the sound by words found in the
 * id. Synthesize picks a list of notes, Render sums their Voice values sample by sample and adds
 * optional noise, and the result is interleaved 16-bit stereo with both channels equal. No state
 * is kept between calls.
 */
#include "frontend/desktop/ToneSynth.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/Math.h"

namespace frontend {

namespace {

// Start and length are in seconds, frequency in hertz, and gain is linear.
struct Note {
    float start, length, frequency, gain;
};

bool Has(const std::string& id, const char* part) { return id.find(part) != std::string::npos; }

// A note shape: sine with a touch of its octave, a quick attack and an exponential fall.
float Voice(float t, const Note& n) {
    // t counts from the note's own start; outside its length the note is silent.
    if (t < 0 || t >= n.length) return 0;
    const float attack = std::min(1.0f, t / 0.006f);
    // The 6 ms rise and 20 ms fall bring both ends to zero, which avoids clicks; the decay alone
    // would still leave about 3% at the end.
    const float release = std::min(1.0f, (n.length - t) / 0.02f);
    const float decay = std::exp(-3.5f * t / n.length);
    const float w = 2 * engine::Pi * n.frequency * t;
    return n.gain * attack * release * decay * (std::sin(w) + 0.25f * std::sin(2 * w));
}

std::vector<int16_t> Render(const std::vector<Note>& notes, float seconds, int rate, float noise = 0) {
    const size_t frames = static_cast<size_t>(seconds * rate);
    std::vector<int16_t> out(frames * 2);
    uint32_t seed = 0x9e3779b9u;
    float low = 0;
    for (size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / rate;
        float v = 0;
        for (const Note& n : notes) v += Voice(t - n.start, n);
        if (noise > 0) {
            // Unsigned wrap-around is intended here. The fixed seed gives the same noise on every
            // call.
            seed = seed * 1664525u + 1013904223u;
            // The top 24 bits, 0 to 16777215, map to -1 up to just under 1.
            const float white = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
            low += 0.18f * (white - low);   // a soft low-pass: a swish, not a hiss
            const float swell = std::sin(engine::Pi * t / seconds);
            v += noise * low * swell;
        }
        // Clamping comes first, since overlapping notes can sum past 1 and an out-of-range cast is
        // undefined.
        const auto s = static_cast<int16_t>(std::clamp(v, -1.0f, 1.0f) * 30000.0f);
        out[i * 2] = out[i * 2 + 1] = s;
    }
    return out;
}

// Needs step >= 0. Step 7 is octave 1, degree 2: 4 + 12 = 16 semitones, about 988 Hz.
float Pentatonic(int step) {
    static const int semitones[5] = {0, 2, 4, 7, 9};
    const int octave = step / 5, degree = step % 5;
    return 392.0f * std::pow(2.0f, (semitones[degree] + 12 * octave) / 12.0f);   // from G4
}

}  // namespace

// Tests are case-sensitive and the first match wins, so their order matters: an id with both
// "Disable" and "Button" gets the low tone.
std::vector<int16_t> ToneSynth::Synthesize(const std::string& id, int rate) {
    if (id == "BGM" || Has(id, "Music")) {
        // Eight bars of a slow tune over a drone; it loops seamlessly because every note ends inside.
        static const int tune[16] = {0, 2, 4, 2, 3, 4, 7, 4, 5, 4, 2, 0, 1, 2, 0, -1};
        std::vector<Note> notes;
        for (int i = 0; i < 16; ++i) {
            // -1 is a rest and must not reach Pentatonic.
            if (tune[i] >= 0) notes.push_back({i * 0.5f, 0.48f, Pentatonic(tune[i]), 0.12f});
            // A drone an octave below the tune every 2 s; the last ends at 6 + 1.98 = 7.98 s,
            // inside the 8 s buffer.
            if (i % 4 == 0) notes.push_back({i * 0.5f, 1.98f, Pentatonic(0) * 0.5f, 0.06f});
        }
        return Render(notes, 8.0f, rate);
    }
    if (Has(id, "Money") || Has(id, "Cash") || Has(id, "Coin"))
        return Render({{0, 0.08f, 988, 0.35f}, {0.07f, 0.22f, 1319, 0.35f}}, 0.3f, rate);
    // "Cleaned" also contains "Clean", so this test catches both and only the length differs.
    if (Has(id, "Clean")) return Render({{0, 0.05f, 523, 0.1f}}, Has(id, "Cleaned") ? 0.25f : 0.35f, rate, 0.8f);
    if (Has(id, "Win") || Has(id, "Rank") || Has(id, "Unlock") || Has(id, "Upgrade"))
        return Render({{0, 0.14f, 523, 0.3f}, {0.1f, 0.14f, 659, 0.3f}, {0.2f, 0.14f, 784, 0.3f}, {0.3f, 0.3f, 1047, 0.3f}},
                      0.62f, rate);
    if (Has(id, "Lose")) return Render({{0, 0.2f, 392, 0.3f}, {0.18f, 0.2f, 330, 0.3f}, {0.36f, 0.4f, 262, 0.3f}}, 0.8f, rate);
    if (Has(id, "Disable")) return Render({{0, 0.1f, 180, 0.35f}}, 0.12f, rate);
    if (Has(id, "Button") || Has(id, "Click")) return Render({{0, 0.05f, 660, 0.3f}}, 0.06f, rate);
    // Anything else: a short tone on a pitch chosen by the name, so different ids sound different.
    const int step = static_cast<int>(std::hash<std::string>{}(id) % 10);
    return Render({{0, 0.18f, Pentatonic(step), 0.3f}}, 0.2f, rate);
}

}  // namespace frontend
