/*
 * Builds a headless world in which refill tests run. SetUp points resource loading at a private
 * copy, so templates written by a test load beside the shipped ones. A test typically writes a
 * template, places it as a stand, makes a carrier at the same x and steps time; the outcome is
 * read from the collector, the journal and the sound and haptics recorders. Journal lines and both
 * recorders are drained by reading, so a read reports only what came after the previous one. Give
 * bypasses the stands and drains all three itself, leaving a loaded carrier with nothing pending.
 */
#pragma once
// Headless fixture for the refill mechanics: in-memory preferences, the sound manager, a copy of
// the shipped resources with small supply templates, an event journal, and builders for a
// carrier, stands and carried items.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "TestWorld.h"
#include "app/sound/SFX.h"
#include "engine/AudioPlayer.h"
#include "engine/Body.h"
#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/Haptics.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/SceneFile.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/TweenTargets.h"
#include "game/EventDefine.h"
#include "game/GameEnums.h"
#include "game/supplies/RefillCollectable.h"
#include "game/supplies/RefillCollector.h"
#include "game/supplies/Refiller.h"
#include "game/world/Tags.h"
#include "tesk/EventDispatcherExtension.h"
#include "../../engine/TempFolder.h"

namespace RefillTesting {

using namespace Halvane::Brumalo;
using Lines = std::vector<std::string>;

// What the refill mechanics announce, in order.
struct Journal : engine::Component {
    Lines lines;
    // The payloads are kept beside the lines, so a test can check an event's content as well as
    // its place in the order. Take does not empty these vectors.
    std::vector<EventDefine::NeedRefillEvent> needs;
    std::vector<EventDefine::CleanEvent> cleans;
    // Filled without adding a line, so a served order never appears in what Take returns.
    std::vector<EventDefine::ServedOrder> served;

    // The first three handlers take the event as a parameter, from which its type is deduced. The
    // others take nothing, so their event type has to be named in the call.
    void OnCreate() override {
        using Tesk::EventDispatcherExtension;
        EventDispatcherExtension::AddListener(this, &Journal::OnNeed);
        EventDispatcherExtension::AddListener(this, &Journal::OnClean);
        EventDispatcherExtension::AddListener(this, &Journal::OnServed);
        EventDispatcherExtension::AddListener<EventDefine::BringingEvent>(this, &Journal::OnBringing);
        EventDispatcherExtension::AddListener<EventDefine::NotBringEvent>(this, &Journal::OnNotBring);
        EventDispatcherExtension::AddListener<EventDefine::OnStartFillTowelTutorial>(this, &Journal::OnTowelTutorial);
        EventDispatcherExtension::AddListener<EventDefine::EndFillTowelTut>(this, &Journal::OnEndTowel);
        EventDispatcherExtension::AddListener<EventDefine::EndFillPaperTut>(this, &Journal::OnEndPaper);
    }
    void OnNeed(const EventDefine::NeedRefillEvent& e) {
        needs.push_back(e);
        lines.push_back("NeedRefill");
    }
    void OnClean(const EventDefine::CleanEvent& e) {
        cleans.push_back(e);
        lines.push_back("Clean");
    }
    void OnServed(const EventDefine::ServedOrder& e) { served.push_back(e); }
    void OnBringing() { lines.push_back("Bringing"); }
    void OnNotBring() { lines.push_back("NotBring"); }
    void OnTowelTutorial() { lines.push_back("StartTowelTutorial"); }
    void OnEndTowel() { lines.push_back("EndTowelTutorial"); }
    void OnEndPaper() { lines.push_back("EndPaperTutorial"); }
    // Returns the lines gathered so far and leaves an empty list behind, so two calls in a row
    // never report the same line twice.
    Lines Take() { return std::exchange(lines, {}); }
};

// A progress ring: an image's fill amount.
struct Ring : engine::Component, engine::IFillable {
    // Starts below the 0 to 1 range of a fill amount, so a ring that was never set can be told
    // from one set to 0.
    float fill = -1;
    float FillAmount() const override { return fill; }
    void SetFillAmount(float amount) override { fill = amount; }
};

// Plain pointers to one scene object and two of its components. Copying the struct copies the
// pointers, not the carrier.
struct Carrier {
    engine::SceneObject* object;
    Refiller* refiller;
    RefillCollector* collector;
};

class RefillWorld : public TestWorld {
protected:
    void SetUp() override {
        // The copy has to be made before SetDataFolder, because DataFolder() still names the
        // source at this point.
        std::filesystem::copy(engine::Resources::DataFolder() / "resources", data / "resources",
                              std::filesystem::copy_options::recursive);
        engine::Resources::SetDataFolder(data.Path());
        // A fatal failure here ends SetUp and makes googletest skip the test body, so no test runs
        // with a null journal.
        ASSERT_NE(Tesk::SFX::Instance(), nullptr);
        journal = Make("journal")->AddComponent<Journal>();
        Frames(1);
        // Called only to empty the recorders, so whatever start-up played does not count towards a
        // test.
        Played();
        Vibrations();
    }

    // A template "Supply/<name>" of one item, for stands that make replacements.
    std::string ItemTemplate(const std::string& name, RefillObjectType type, float cdTime, bool special = false) {
        auto file = data / ("resources/Supply/" + name + ".json");
        std::filesystem::create_directories(file.parent_path());
        // The item names its own template as refillObjectTemplate, since {0} fills both places;
        // that is how a stand gets an identical replacement. Doubled braces are literal ones to
        // fmt. The stream is a temporary, so the file is closed and complete before the name is
        // returned.
        std::ofstream(file) << fmt::format(
            R"({{"name": "{0}", "components": [{{"type": "BoxCollider", "isTrigger": true, "size": [0.4, 0.4, 0.4]}},
                {{"type": "RefillCollectable", "refillType": {1}, "CDTime": {2}, "isForSpecialOrderThing": {3},
                  "refillObjectTemplate": "Supply/{0}"}}]}})",
            name, static_cast<int>(type), cdTime, special ? "true" : "false");
        return "Supply/" + name;
    }

    // An item on a stand at x (its replacement made from `templ`).
    RefillCollectable* MakeStand(const std::string& templ, float x) {
        // A template that fails to instantiate gives null here, which a test can assert on.
        auto* item = engine::SceneFile::InstantiateTemplate(templ, nullptr, {x, 0, 0}, {});
        return item ? item->GetComponent<RefillCollectable>() : nullptr;
    }

    // A carrier at x with a body, a trigger volume, a refiller and a stack; tagged "Player" by default.
    Carrier MakeCarrier(float x, int32_t maxTarget, const std::string& tag = Tags::Player) {
        auto* o = Make(tag == Tags::Player ? "player" : "carrier");
        o->tag = tag;
        o->transform().SetLocalPosition({x, 0, 0});
        // Kinematic, so the carrier stays where the test puts it instead of being moved by forces.
        o->AddComponent<engine::Body>()->isKinematic = true;
        auto* volume = o->AddComponent<engine::BoxCollider>();
        volume->isTrigger = true;
        volume->size = {0.5f, 1, 0.5f};
        auto* collector = o->AddComponent<RefillCollector>();
        collector->maxTarget = maxTarget;
        // The stack base is a child of the carrier, so stacked items travel with it and their
        // heights are local to this point.
        collector->collectPoint = &Make("stack", o)->transform();
        collector->collectPoint->SetLocalPosition({0, 1, 0});
        auto* refiller = o->AddComponent<Refiller>();
        return {o, refiller, collector};
    }

    // Items handed straight to a carrier, bottom first, already landed on its stack.
    std::vector<engine::Ref<RefillCollectable>> Give(Carrier& c, std::vector<RefillObjectType> types) {
        // Refs rather than raw pointers, because a delivered item is removed and a test may then
        // check that its reference has become empty.
        std::vector<engine::Ref<RefillCollectable>> given;
        for (auto type : types) {
            auto* o = Make("item");
            o->transform().SetPosition(c.object->transform().position());
            auto* volume = o->AddComponent<engine::BoxCollider>();
            volume->isTrigger = true;
            auto* item = o->AddComponent<RefillCollectable>();
            item->type = type;
            // Calling the collector directly skips the cooldown at a stand. No frame runs inside
            // the loop, so the items all fly at once and a single wait covers them.
            c.collector->StartCollect(item);
            given.emplace_back(item);
        }
        Seconds(RefillCollector::LandTime + 0.05f);
        // Drops the announcements, sounds and vibrations caused by the pick-ups, so the test sees
        // only what it triggers afterwards.
        journal->Take();
        Played();
        Vibrations();
        return given;
    }

    // Runs no frame itself; the caller has to step time before the new position can have any
    // effect on triggers.
    void MoveTo(Carrier& c, engine::Vector3 position) { c.object->transform().SetPosition(position); }

    Lines Played() {
        auto* recorder = engine::AudioPlayer::Instance().Recorder();
        // A copy is taken before Clear, so emptying the recorder cannot empty the result.
        auto lines = recorder->Lines();
        recorder->Clear();
        return lines;
    }
    std::vector<engine::Haptics::Kind> Vibrations() {
        auto* recorder = engine::Haptics::Instance().Recorded();
        std::vector<engine::Haptics::Kind> kinds(recorder->Entries().begin(), recorder->Entries().end());
        recorder->Clear();
        return kinds;
    }
    static double Now() { return engine::Time::time(); }

    TempFolder data;
    Journal* journal = nullptr;
};

}  // namespace RefillTesting
