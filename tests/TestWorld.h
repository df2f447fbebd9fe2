#pragma once
// Headless fixture: a fresh engine per test with an in-memory store, frame stepping and captured
// logs. The engine is made with the fixture and destroyed with it, so nothing a test leaves behind
// reaches the next one; fixtures derived from it add only what their tests share.
#include <gtest/gtest.h>

#include <memory>

#include "engine/AudioPlayer.h"
#include "engine/Engine.h"
#include "engine/Haptics.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Time.h"

class TestWorld : public ::testing::Test {
protected:
    TestWorld() { StartEngine(); }

    // Throws the engine away and makes a new one, as a new run of the program would find it
    // (with a fresh in-memory store).
    void RestartEngine() {
        world.reset();
        StartEngine();
    }

    engine::Engine& World() { return *world; }
    engine::Scene& SceneNow() { return World().ActiveScene(); }
    engine::SceneObject* Make(const std::string& name, engine::SceneObject* parent = nullptr) {
        return SceneNow().CreateObject(name, parent ? &parent->transform() : nullptr);
    }
    void Frames(int n, float dt = 1.0f / 60.0f) { World().StepFrames(n, dt); }
    void Seconds(float s, float dt = 1.0f / 60.0f) { World().StepSeconds(s, dt); }

    // What played and vibrated in this engine (headless back ends record it).
    std::vector<std::string> Sounds() { return engine::AudioPlayer::Instance().Recorder()->Lines(); }
    std::vector<engine::Haptics::Kind> Vibrations() {
        auto& entries = engine::Haptics::Instance().Recorded()->Entries();
        return {entries.begin(), entries.end()};
    }

    engine::LogCapture log;   // made first and destroyed last: it hears the engine's tear-down too

private:
    void StartEngine() {
        world = std::make_unique<engine::Engine>();
        engine::Prefs::UseInMemory();
    }

    std::unique_ptr<engine::Engine> world;
};
