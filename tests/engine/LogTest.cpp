/*
 * Checks that a LogCapture collects debug and error lines separately while it lives, and that
 * lines written from several threads are not lost.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/Log.h"

using namespace engine;

TEST(Log, CaptureSeesBothChannelsAndStopsWhenGone) {
    std::vector<std::string> after;
    {
        LogCapture capture;
        Log::Debug("debug line");
        Log::Error("error line");
        EXPECT_EQ(capture.Debug(), std::vector<std::string>{"debug line"});
        EXPECT_EQ(capture.Errors(), std::vector<std::string>{"error line"});
        EXPECT_TRUE(capture.HasError("error"));
        EXPECT_FALSE(capture.HasDebug("error"));
    }
    LogCapture later;
    Log::Debug("x");
    // Just "x": lines written before this capture began are not in it.
    EXPECT_EQ(later.Debug().size(), 1u);
}

TEST(Log, WritesFromOtherThreadsAreAllKept) {
    LogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 250; ++i) Log::Debug("line");
        });
    // All writers must finish before the count: 4 threads of 250 lines make 1000.
    for (auto& t : threads) t.join();
    EXPECT_EQ(capture.Debug().size(), 1000u);
}
