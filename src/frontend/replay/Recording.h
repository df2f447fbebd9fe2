#pragma once
// A recorded run, as `brumalo --record FILE` writes it and `brumalo replay FILE` reads it: JSON
// lines. The first line is the start: the format's version, the seed, the content digest, the
// scene, the mode it was played in, how often the state hash was noted, the device's facts (id,
// screen, safe area, dpi, internet, focus), the ad networks' settings and a copy of every entry of
// the saved progress. Then one line for each step that has something to note, in order:
//
//   {"step":1,"dt":0.016666668,"in":[["down",0,270,480],["up",0,270,480]],"clock":[638...]}
//   {"step":50,"hash":"9c2e0d3a5b7f1e64"}
//   {"step":51,"in":[["stick",0.5,-0.25]],"remote":{"ok":true,"values":{"ad_resume_capping":"30"}}}
//
// A step is one frame of the game (Engine::Step): "dt" its frame time, kept until a step gives
// another; "in" what reached the game before it, in order; "clock" the wall-clock readings the
// game made during it (UTC ticks); "remote" the remote configuration's answer that came in it;
// "hash" the state hash after it. The last line is {"end":N,"hash":H}: N steps in all, H the state
// hash after the last.
//
// Inputs: ["down"|"drag"|"up", pointer, x, y] and ["cancel", pointer] at the UI (screen pixels,
// origin bottom-left); ["stick", x, y] and ["release"] on the joystick; ["back"]; ["type", text],
// ["erase"], ["enter"] in the text field being edited; ["focus", true|false] in front or in the
// background; ["online", true|false]; ["screen", width, height, safeX, safeY, safeWidth,
// safeHeight, dpi]; ["play"] the home screen's play button; ["test ad"] the debugger's rewarded ad.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "services/AdNetworkSettings.h"
#include "services/ConfigDocument.h"

namespace frontend {

// "FILE: line N: what is wrong (field)": a recording that cannot be replayed.
class RecordingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScreenFacts {
    int width = 0, height = 0;
    engine::SafeRect safeArea;
    float dpi = 0;
    static ScreenFacts OfPlatform();
    void ApplyToPlatform() const;
    bool operator==(const ScreenFacts& o) const {
        return width == o.width && height == o.height && safeArea.x == o.safeArea.x && safeArea.y == o.safeArea.y &&
               safeArea.width == o.safeArea.width && safeArea.height == o.safeArea.height && dpi == o.dpi;
    }
};

struct RecordedInput {
    enum class Kind { Down, Drag, Up, Cancel, Stick, Release, Back, Type, Erase, Enter, Focus, Online, Screen, Play, TestAd };
    Kind kind = Kind::Back;
    int pointer = 0;
    float x = 0, y = 0;      // a pointer's place, the stick's direction
    bool on = false;         // focus, online
    std::string text;        // typed
    ScreenFacts screen;
};

struct RecordedStep {
    int64_t step = 0;
    std::optional<float> dt;
    std::vector<RecordedInput> inputs;
    std::vector<int64_t> clock;
    std::optional<services::ConfigDocument> remote;
    std::optional<std::string> hash;
    bool Empty() const { return !dt && inputs.empty() && clock.empty() && !remote && !hash; }
};

struct SavedEntry {
    std::string key;
    engine::Prefs::Kind kind = engine::Prefs::Kind::String;
    int number = 0;
    float decimal = 0;
    std::string text;
};

struct RecordingStart {
    static constexpr int Version = 1;
    uint64_t seed = 0;
    std::string content;     // ContentDigest of the data folder
    std::string scene;       // empty: the inn
    std::string mode;        // "window" or "headless"
    int hashEvery = 50;
    std::string deviceId;
    ScreenFacts screen;
    bool online = true;
    bool focus = true;
    services::AdNetworkSettings ads;
    std::vector<SavedEntry> profile;
};

struct Recording {
    RecordingStart start;
    std::vector<RecordedStep> steps;   // the steps that note something, in order
    int64_t end = 0;                   // steps in all
    std::string endHash;               // the state hash after the last
};

// The lines of the format, each one JSON object with no line break in it.
std::string StartLine(const RecordingStart& start);
std::string StepLine(const RecordedStep& step);
std::string EndLine(int64_t steps, const std::string& hash);

// The whole file, checked line by line; throws RecordingError naming the file, the line and the
// field. A file without its end line is truncated (a run that was killed).
Recording ReadRecording(const std::filesystem::path& file);

}  // namespace frontend
