/*
 * Exercises the worker pool that runs jobs off the main thread and hands their results back when
 * asked. A job runs on a worker and yields a completion, which stays pending until DeliverFinished
 * runs it on the calling thread. Two tests build their own pool, and the other two use the Shared
 * one that the frame loop drains. WaitUntilIdle waits for the jobs alone, so each test can look at
 * the gap between finished work and delivered work.
 */
#include "engine/core/BackgroundTasks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "CoreTestComponents.h"
#include "harness/EngineHarness.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

using test::Journal;
using test::Recorder;

TEST(BackgroundTasksTests, WorkRunsOnWorkersAndItsCompletionOnlyWhenDelivered) {
    BackgroundTasks tasks(2);
    const std::thread::id main = std::this_thread::get_id();
    std::mutex mutex;
    std::set<std::thread::id> workers;
    std::vector<int> delivered;
    for (int i = 0; i < 20; ++i) {
        // The first callable runs on a worker and its return value becomes the argument of the
        // second. Both workers may write the id set at once, hence the lock, while the delivered
        // list is touched on the main thread alone and needs none.
        tasks.Run<int>(
            [&, i] {
                std::lock_guard lock(mutex);
                workers.insert(std::this_thread::get_id());
                return i * i;
            },
            [&](int pSquare) {
                EXPECT_EQ(std::this_thread::get_id(), main);
                delivered.push_back(pSquare);
            });
    }
    tasks.WaitUntilIdle();
    EXPECT_TRUE(delivered.empty()) << "a completion ran before it was delivered";
    EXPECT_EQ(tasks.Pending(), 20u);
    EXPECT_EQ(tasks.DeliverFinished(), 20u);
    EXPECT_EQ(tasks.Pending(), 0u);
    EXPECT_EQ(tasks.DeliverFinished(), 0u);
    // Two workers finish in no fixed order, so the results are compared as multisets.
    std::multiset<int> squares(delivered.begin(), delivered.end());
    std::multiset<int> expected;
    for (int i = 0; i < 20; ++i) {
        expected.insert(i * i);
    }
    EXPECT_EQ(squares, expected);
    EXPECT_FALSE(workers.contains(main));
    // One worker may take all twenty jobs, so two is an upper bound and not an exact count.
    EXPECT_LE(workers.size(), 2u);
}

TEST(BackgroundTasksTests, CancelDropsQueuedWorkAndTheCompletionsOfRunningWork) {
    BackgroundTasks tasks(1);
    std::promise<void> started;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> ran = 0;
    int completed = 0;
    // With a single worker, this job holds the pool until it is released, which keeps the five
    // jobs posted after it in the queue.
    tasks.Post([&, released]() -> BackgroundTasks::Completion {
        started.set_value();
        released.wait();
        ++ran;
        return [&] { ++completed; };
    });
    for (int i = 0; i < 5; ++i) {
        tasks.Post([&]() -> BackgroundTasks::Completion {
            ++ran;
            return [&] { ++completed; };
        });
    }
    // The first job must be running before the cancel. If it were still queued it would be dropped
    // too, and ran would stay 0.
    started.get_future().wait();
    // Cancel blocks this thread until the running job ends, so another thread has to release that
    // job. Releasing it before the cancel could let queued jobs start.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        release.set_value();
    });
    tasks.Cancel();  // returns once the running work is done
    releaser.join();
    EXPECT_EQ(ran.load(), 1) << "queued work ran after the cancel";
    EXPECT_EQ(tasks.DeliverFinished(), 0u);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tasks.Pending(), 0u);

    // Work posted after the cancel is delivered as usual.
    tasks.Post([&]() -> BackgroundTasks::Completion { return [&] { ++completed; }; });
    tasks.WaitUntilIdle();
    EXPECT_EQ(tasks.DeliverFinished(), 1u);
    EXPECT_EQ(completed, 1);
}

// What finished between two frames is in place before any Update of the next frame reads it.
TEST(BackgroundTasksTests, TheFrameLoopDeliversBeforeTheUpdates) {
    EngineHarness harness;
    Recorder* recorder = GameObject::Create("object")->AddComponent<Recorder>();
    // Uses up the recorder's first frame, so the frame under test holds its regular steps without
    // Start.
    harness.RunFrame(Time::DEFAULT_FIXED_DELTA_TIME);
    BackgroundTasks::Shared().Run<std::string>([] { return std::string("decoded"); },
                                               [](std::string pText) { Journal().push_back(pText); });
    BackgroundTasks::Shared().WaitUntilIdle();
    Journal().clear();
    harness.RunFrame(Time::DEFAULT_FIXED_DELTA_TIME);
    ASSERT_GE(Journal().size(), 2u);
    const auto decoded = std::find(Journal().begin(), Journal().end(), "decoded");
    const auto update = std::find(Journal().begin(), Journal().end(), "r.Update");
    ASSERT_NE(decoded, Journal().end());
    EXPECT_LT(decoded, update);
    (void)recorder;
}

TEST(BackgroundTasksTests, ResettingTheEngineForgetsTheLastRunsWork) {
    int completed = 0;
    {
        // The first harness goes out of scope with the work finished but not delivered. The
        // counter lives outside the block, so a completion surviving into the next harness's frame
        // would be seen.
        EngineHarness harness;
        BackgroundTasks::Shared().Post([&]() -> BackgroundTasks::Completion { return [&] { ++completed; }; });
        BackgroundTasks::Shared().WaitUntilIdle();
    }
    EngineHarness next;
    next.RunFrame(Time::DEFAULT_FIXED_DELTA_TIME);
    EXPECT_EQ(completed, 0);
}

}  // namespace
}  // namespace engine
