// Recordings and their replays: the shipped inn played as the window plays it (events into the
// window's PointerInput and GameInput between frames of varying length) replays to the same state
// hashes; a tampered input makes the replay stop at the first noted step after it, with its own
// exit code; a damaged or truncated file, and one from other content, are refused in one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "engine/TempFolder.h"
#include "ads/AdStageView.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "frontend/ExitCode.h"
#include "frontend/desktop/PointerInput.h"
#include "frontend/headless/BootSequence.h"
#include "frontend/replay/ContentDigest.h"
#include "frontend/replay/GameInput.h"
#include "frontend/replay/Recorder.h"
#include "frontend/replay/Recording.h"
#include "frontend/replay/ReplayRunner.h"
#include "game/player/PlayerInputCtrl.h"
#include "game/ui/HomePanel.h"
#include "services/DesktopNotifications.h"

namespace fs = std::filesystem;
using frontend::Code;
using frontend::ExitCode;
using frontend::GameInput;

namespace {

class Replays : public TestWorld {
protected:

    struct Replayed {
        int code;
        std::string out, err;
    };
    // In a fresh engine, as `brumalo replay FILE` runs it.
    Replayed Replay(const fs::path& file) {
        RestartEngine();
        std::ostringstream out, err;
        const int code = frontend::ReplayRunner(file).Run(out, err);
        return {code, out.str(), err.str()};
    }

    // One frame of the window: the held input onto the stick, then the step, of a length that
    // varies as a window's does.
    void Frame() {
        static constexpr float Times[] = {1 / 60.0f, 1 / 144.0f, 1 / 30.0f, 0.011f, 0.05f, 1 / 60.0f};
        window.Apply();
        GameInput::Step(Times[frames++ % std::size(Times)]);
        // A full-screen ad played to its end is closed, as a player closes it.
        if (AdStageView::Initialized() && AdStageView::Instance()->FullScreenShowing() && AdStageView::Instance()->SecondsLeft() <= 0)
            Tap(AdStageView::Instance()->closeButton.Get());
    }
    template <class F> void FramesUntil(F&& done, int limit = 3000) {
        for (int i = 0; i < limit && !done(); ++i) Frame();
        ASSERT_TRUE(done()) << "not reached in " << limit << " frames";
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // A click on the middle of the button, in window pixels (origin top-left), through the window's input.
    void Tap(engine::ui::Button* button) {
        ASSERT_TRUE(button && button->gameObject().activeInHierarchy());
        engine::ui::UiSystem::Instance().Layout();
        const auto r = engine::ui::RectTransform::Of(button->gameObject()).ScreenRect();
        const float x = r.x + r.width / 2, y = Height - (r.y + r.height / 2);
        window.PointerDown(0, x, y);
        window.PointerUp(0, x, y);
    }

    // The shipped inn's first minute as a person plays it in the window: the consent form answered,
    // the settings opened and closed with the back key, play, walks by dragging and by the keys,
    // the app sent to the background and back, the internet lost and back.
    void PlayAsWindow(const fs::path& file) {
        services::DesktopNotifications::Instance().Record();
        window.SetScreen(Width, Height);
        std::string why;
        ASSERT_TRUE(frontend::Recorder::Start(file, "window", 7, "", why)) << why;
        frontend::BootSequence::Begin("", 7);
        FramesUntil([] { return AdStageView::Initialized() && AdStageView::Instance()->ConsentShowing(); });
        Tap(AdStageView::Instance()->acceptButton.Get());
        auto* home = engine::Engine::Instance().FindObjectOfType<Halvane::Brumalo::UI::HomePanel>();
        FramesUntil([&] {
            home = engine::Engine::Instance().FindObjectOfType<Halvane::Brumalo::UI::HomePanel>();
            return frontend::BootSequence::Ended() && home && home->btnPlay->gameObject().activeInHierarchy();
        });
        Tap(home->btnSetting->GetComponent<engine::ui::Button>());
        Frames(40);
        GameInput::Back();
        Frames(40);
        Tap(home->btnPlay.Get());
        auto* player = engine::Engine::Instance().FindObjectOfType<Halvane::Brumalo::PlayerInputCtrl>();
        ASSERT_TRUE(player);
        FramesUntil([&] { return player->Moveable(); });
        window.PointerDown(1, 270, 800);
        for (int i = 0; i < 90; ++i) {
            window.PointerMove(1, 270 + i, 800 - i);
            Frame();
        }
        window.PointerUp(1, 200, 700);
        window.SetKeys(true, false, true, false);
        Frames(50);
        window.SetKeys(false, false, false, false);
        Frames(10);
        GameInput::Foreground(false);
        Frames(5);
        GameInput::Foreground(true);
        engine::Platform::SetInternetReachable(false);
        Frames(20);
        engine::Platform::SetInternetReachable(true);
        Frames(200);
        EXPECT_EQ(frontend::Recorder::Finish(), "");
    }

    static constexpr int Width = 540, Height = 960;
    TempFolder temp;
    const fs::path& folder = temp.Path();
    frontend::PointerInput window;
    int frames = 0;
};

std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void Write(const fs::path& file, const std::vector<std::string>& lines) {
    std::ofstream out(file);
    for (const auto& line : lines) out << line << "\n";
}

}  // namespace

TEST_F(Replays, AWindowPlayedRunReplaysToTheSameHashesAndATamperedStickStopsItAtTheNextNotedStep) {
    const auto file = folder / "window.jsonl";
    PlayAsWindow(file);
    if (HasFatalFailure()) return;
    auto lines = Lines(file);
    // Each kind of window input reached the file, at the step it entered.
    std::string all;
    for (const auto& line : lines) all += line;
    for (const char* kind : {"\"down\"", "\"up\"", "\"stick\"", "\"release\"", "\"back\"", "[\"focus\",false]",
                             "[\"online\",false]", "\"dt\":0.00694444"})
        EXPECT_NE(all.find(kind), std::string::npos) << kind;

    const auto replayed = Replay(file);
    EXPECT_EQ(replayed.code, Code(ExitCode::Ok)) << replayed.err;
    EXPECT_NE(replayed.out.find("matched"), std::string::npos) << replayed.out;

    // The drag's first move turned the other way: the player walks elsewhere from that step on.
    size_t tampered = 0;
    int64_t step = 0, hashEvery = nlohmann::json::parse(lines[0])["hash_every"];
    for (size_t i = 1; i < lines.size() && !tampered; ++i) {
        auto j = nlohmann::ordered_json::parse(lines[i]);
        if (!j.contains("in")) continue;
        for (auto& in : j["in"])
            if (in[0] == "stick" && in[1].get<float>() != 0) {
                in[1] = -in[1].get<float>();
                in[2] = -in[2].get<float>();
                tampered = i;
                step = j["step"];
                lines[i] = j.dump();
                break;
            }
    }
    ASSERT_NE(tampered, 0u);
    Write(folder / "tampered.jsonl", lines);
    const auto diverged = Replay(folder / "tampered.jsonl");
    EXPECT_EQ(diverged.code, Code(ExitCode::Diverged)) << diverged.out << diverged.err;
    const int64_t expected = (step + hashEvery - 1) / hashEvery * hashEvery;
    EXPECT_NE(diverged.err.find(fmt::format("differs at step {} ", expected)), std::string::npos)
        << "tampered at step " << step << ": " << diverged.err;
    EXPECT_NE(diverged.err.find("recorded,"), std::string::npos) << diverged.err;
}

struct BrokenFile {
    const char* name;
    std::vector<std::string> lines;   // "START" stands for a sound start line
    bool lineBreakAtEnd;
    const char* says;
};
void PrintTo(const BrokenFile& c, std::ostream* out) { *out << c.name; }

class BrokenRecordings : public Replays, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(BrokenRecordings, AreRefusedInOneLineNamingTheFileTheLineAndTheField) {
    const auto& c = GetParam();
    const auto file = folder / "broken.jsonl";
    {
        std::ofstream out(file, std::ios::binary);
        for (size_t i = 0; i < c.lines.size(); ++i) {
            out << (c.lines[i] == "START" ? frontend::StartLine({}) : c.lines[i]);
            if (i + 1 < c.lines.size() || c.lineBreakAtEnd) out << "\n";
        }
    }
    const auto replayed = Replay(file);
    EXPECT_EQ(replayed.code, Code(ExitCode::Recording));
    EXPECT_EQ(std::count(replayed.err.begin(), replayed.err.end(), '\n'), 1) << replayed.err;
    EXPECT_NE(replayed.err.find(file.string() + ": "), std::string::npos) << replayed.err;
    EXPECT_NE(replayed.err.find(c.says), std::string::npos) << replayed.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenRecordings,
    ::testing::Values(
        BrokenFile{"Empty", {}, false, "empty, not a recording"},
        BrokenFile{"NotJson", {"recording of the inn"}, true, "line 1: not JSON"},
        BrokenFile{"SomeOtherJson", {R"({"fill": 0.8})"}, true, "line 1: not a Brumalo recording"},
        BrokenFile{"ANewerVersion", {R"({"recording": 2})"}, true, "line 1: field \"recording\": version 2 is not the version this build reads (1)"},
        BrokenFile{"AStartWithoutItsSeed", {R"({"recording": 1, "content": "x"})"}, true, "line 1: field \"seed\": missing"},
        BrokenFile{"AnUnknownInput", {"START", R"({"step":1,"in":[["jump"]]})", R"({"end":1,"hash":"0000000000000000"})"}, true,
                   "line 2: field \"in\": \"jump\" is no input"},
        BrokenFile{"APointerWithoutItsPlace", {"START", R"({"step":1,"in":[["down",0]]})", R"({"end":1,"hash":"0000000000000000"})"},
                   true, "line 2: field \"in down\": expected 4 values, found 2"},
        BrokenFile{"StepsOutOfOrder",
                   {"START", R"({"step":5,"dt":0.02})", R"({"step":3,"dt":0.02})", R"({"end":5,"hash":"0000000000000000"})"}, true,
                   "line 3: field \"step\": 3 does not come after step 5"},
        BrokenFile{"AHashThatIsNone", {"START", R"({"step":50,"hash":"xyz"})", R"({"end":50,"hash":"0000000000000000"})"}, true,
                   "line 2: field \"hash\": expected 16 hex digits"},
        BrokenFile{"NoEndLine", {"START", R"({"step":1,"dt":0.02})"}, true, "truncated after line 2"},
        BrokenFile{"CutInALine", {"START", R"({"step":1,"dt":0.0)"}, false, "line 2: truncated in the middle of the line"}),
    [](const ::testing::TestParamInfo<BrokenFile>& info) { return std::string(info.param.name); });

TEST_F(Replays, ARecordingOfOtherContentIsRefusedAndTheServicesAnswersAreNoContent) {
    const auto shipped = engine::Resources::DataFolder();
    const auto copy = folder / "data";
    fs::copy(shipped, copy, fs::copy_options::recursive);
    EXPECT_EQ(frontend::ContentDigest(copy), frontend::ContentDigest(shipped)) << "the digest reads paths relative to the folder";
    { std::ofstream(copy / "server" / "RemoteConfig.json", std::ios::app) << "\n"; }
    EXPECT_EQ(frontend::ContentDigest(copy), frontend::ContentDigest(shipped)) << "a recording keeps the server's answers";

    frontend::RecordingStart start;
    start.content = frontend::ContentDigest(shipped);
    Write(folder / "run.jsonl", {frontend::StartLine(start), frontend::EndLine(0, "0000000000000000")});
    { std::ofstream(copy / "scenes" / "Inn.json", std::ios::app) << "\n"; }
    RestartEngine();
    engine::Resources::SetDataFolder(copy);
    std::ostringstream out, err;
    EXPECT_EQ(frontend::ReplayRunner(folder / "run.jsonl").Run(out, err), Code(ExitCode::Data));
    const std::string said = err.str();
    EXPECT_NE(said.find("was recorded from other content"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}
