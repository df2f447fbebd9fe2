// A one-shot job of a service answers on a thread of its own; in a run that must repeat under its
// seed (AnswerAtOnce) its answer is in before the caller goes on, however long the job takes.
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "services/Workers.h"

namespace {

class WorkersTiming : public TestWorld {};

TEST_F(WorkersTiming, AOneShotJobAnswersBeforeItsCallerGoesOnOnlyWhenAskedTo) {
    for (const bool atOnce : {true, false}) {
        SCOPED_TRACE(atOnce ? "at once" : "in its own time");
        services::Workers::AnswerAtOnce(atOnce);
        services::Workers workers;
        std::atomic<bool> answered{false};
        std::thread::id where;
        workers.RunOnce([&](const std::atomic<bool>& stopping) {
            services::Workers::SleepFor(0.05, stopping);
            workers.Deliver([&] {
                where = std::this_thread::get_id();
                answered = true;
            });
        });
        EXPECT_EQ(answered.load(), atOnce);
        workers.StopAll();
        if (atOnce) {
            EXPECT_NE(where, std::this_thread::get_id()) << "still from a thread of its own";
        }
    }
}

}  // namespace
