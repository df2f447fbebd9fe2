// The transition mask's fades: one that cannot run calls its callbacks at once; one asked while
// the opposite one runs waits for it (the fix for a fade-in whose finish was lost), and a later
// ask replaces a waiting one, whose callbacks then run at once.
#include <gmock/gmock.h>

#include <functional>

#include "TestWorld.h"
#include "app/boot/Transition.h"

using Tesk::Transition;

namespace {

class Fades : public TestWorld {
public:
    using TestWorld::Frames;
    Transition& Mask() { return *Transition::Instance(); }
    std::function<void()> Note(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(Fades, RunWaitOrAnswerAtOnceByTheStateTheyFind) {
    struct Case {
        const char* name;
        std::function<void(Fades&)> ask;
        std::vector<std::string> calls;
        bool showingAtEnd;
    };
    const Case cases[] = {
        {"a fade-out of a hidden mask answers at once", [](Fades& t) { t.Mask().FadeOut(t.Note("out")); }, {"out"}, false},
        {"a fade-in of a shown mask answers at once",
         [](Fades& t) {
             t.Mask().FadeIn({}, {}, 0, 1, 0);
             t.Frames(2);
             t.Mask().FadeIn(t.Note("in again"));
         },
         {"in again"}, true},
        {"a fade-out asked during a fade-in runs after it",
         [](Fades& t) {
             t.Mask().FadeIn(t.Note("in"));
             t.Frames(6);
             t.Mask().FadeOut(t.Note("out"));
         },
         {"in", "out"}, false},
        {"a fade-in asked during a fade-out runs after it",
         [](Fades& t) {
             t.Mask().FadeIn({}, {}, 0, 1, 0);
             t.Frames(2);
             t.Mask().FadeOut(t.Note("out"));
             t.Frames(6);
             t.Mask().FadeIn(t.Note("in"));
         },
         {"out", "in"}, true},
        {"a second ask replaces the waiting one, which answers at once",
         [](Fades& t) {
             t.Mask().FadeIn(t.Note("in"));
             t.Frames(6);
             t.Mask().FadeOut(t.Note("first out"));
             t.Mask().FadeOut(t.Note("second out"));
         },
         {"first out", "in", "second out"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.ask(*this);
        Seconds(1);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(Mask().IsShowing(), c.showingAtEnd);
        EXPECT_EQ(Mask().fadeState, Transition::FadeState::None);
        RestartEngine();
        calls.clear();
    }
}
