#pragma once
// Headless fixture: a fresh engine per test, frame stepping and captured logs.
#include <gtest/gtest.h>

#include "engine/AudioPlayer.h"
#include "engine/Engine.h"
#include "engine/Haptics.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Time.h"

class TestWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Platform::Reset();
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::Platform::Reset();
    }

    engine::Engine& World() { return engine::Engine::Instance(); }
    engine::Scene& SceneNow() { return World().ActiveScene(); }
    engine::SceneObject* Make(const std::string& name, engine::SceneObject* parent = nullptr) {
        return SceneNow().CreateObject(name, parent ? &parent->transform() : nullptr);
    }
    void Frames(int n, float dt = 1.0f / 60.0f) { World().StepFrames(n, dt); }
    void Seconds(float s, float dt = 1.0f / 60.0f) { World().StepSeconds(s, dt); }

    // What played and vibrated since the engine was reset (headless back ends record it).
    std::vector<std::string> Sounds() { return engine::AudioPlayer::Instance().Recorder()->Lines(); }
    std::vector<engine::Haptics::Kind> Vibrations() {
        auto& entries = engine::Haptics::Instance().Recorded()->Entries();
        return {entries.begin(), entries.end()};
    }

    engine::LogCapture log;
};
