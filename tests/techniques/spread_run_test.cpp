// The pool's order of tasks and one picture's techniques spread over its threads.
#include "techniques/spread_run.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "support/test_support.h"

namespace kav::techniques {
namespace {

// With one thread the order is plain to see: a picture's techniques (urgent) go before the
// reading of the next picture, even when posted after it.
TEST(WorkPool, UrgentTasksOvertakeTheOthersAndTasksMayPostTasks) {
    // With one thread, tasks run one after another in the pool's chosen order, so the recorded
    // order shows the priorities.
    std::vector<std::string> ran;
    {
        WorkPool pool(1);
        pool.Post([&] {
            ran.push_back("read 1");
            pool.Post([&] { ran.push_back("read 2"); });
            // Urgent tasks posted after "read 2" still run before it, in the order they were
            // posted.
            pool.Post([&] { ran.push_back("technique 1a"); }, WorkPool::Priority::Urgent);
            pool.Post([&] { ran.push_back("technique 1b"); }, WorkPool::Priority::Urgent);
        });
    }  // the pool's end waits for every task, those posted by tasks too
    EXPECT_EQ(ran, (std::vector<std::string>{"read 1", "technique 1a", "technique 1b", "read 2"}));
}

// Each of the 200 tasks posts one urgent task. Wait must also wait for those nested tasks, giving
// 400.
TEST(WorkPool, WaitReturnsOnceEveryTaskOfEveryThreadIsDone) {
    WorkPool pool(3);
    std::atomic<int> done{0};
    for (int i = 0; i < 200; ++i)
        pool.Post([&] {
            pool.Post([&] { ++done; }, WorkPool::Priority::Urgent);
            ++done;
        });
    pool.Wait();
    EXPECT_EQ(done, 400);
}

// Two qualities and nine families, so one picture gives 2 × 3 lossy rows plus 6 lossless ones.
RunOptions Quick(const std::string& folder) {
    RunOptions options;
    options.Qualities = {20, 90};
    options.Families = {Family::Jkav, Family::Jpeg,    Family::Webp,
                        Family::Pkav, Family::Png,     Family::RkavRows,
                        Family::Wkav, Family::Deflate, Family::WebpLossless};
    options.TimingRuns = 0;
    options.WorkFolder = folder;
    return options;
}

// Spread over threads, the results are those of one thread, in the planned order, whatever
// order the techniques started and ended in.
TEST(PostTechniques, GivesTheRowsOfOneThreadInThePlannedOrder) {
    test::TempDir dir;
    const RunOptions options = Quick(dir.Path());
    // The picture is held by shared pointer because the pool's tasks can run after PostTechniques
    // returns.
    auto picture = std::make_shared<const sImage>(test::MakePhotoLikeImage(48, 40, 3));
    const std::vector<TechniqueResult> alone = RunAllTechniques(*picture, options);
    const std::vector<Technique> planned = PlannedTechniques(options);

    for (const std::int32_t threads : {1, 2, 5}) {
        SCOPED_TRACE(threads);
        std::mutex mutex;
        std::vector<std::size_t> seen;
        std::vector<TechniqueResult> rows;
        int doneCalls = 0;
        bool whole = false;
        {
            WorkPool pool(threads);
            // An empty stop token never stops the run. The row callback gets each result with its
            // index in the planned order, from any thread and in any order, so it takes the mutex.
            // The done callback gets every row in planned order and whether the run finished.
            PostTechniques(
                pool, picture, options, {},
                [&](std::size_t index, const TechniqueResult& result) {
                    const std::lock_guard lock(mutex);
                    EXPECT_EQ(result.technique, planned[index]);
                    seen.push_back(index);
                },
                [&](std::vector<TechniqueResult> all, bool completed) {
                    const std::lock_guard lock(mutex);
                    // The done callback must come after every row callback.
                    EXPECT_EQ(seen.size(), planned.size());  // every row before the end
                    rows = std::move(all);
                    whole = completed;
                    ++doneCalls;
                });
        }
        EXPECT_EQ(doneCalls, 1);
        EXPECT_TRUE(whole);
        ASSERT_EQ(rows.size(), alone.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].Name, alone[i].Name);
            EXPECT_EQ(rows[i].CompressedBytes, alone[i].CompressedBytes) << rows[i].Name;
            EXPECT_EQ(rows[i].Measures.Eqm, alone[i].Measures.Eqm) << rows[i].Name;
            EXPECT_EQ(rows[i].Exact, alone[i].Exact) << rows[i].Name;
        }
    }
}

TEST(PostTechniques, AStopLeavesTheRunUnfinishedWithTheRowsDoneOnly) {
    test::TempDir dir;
    std::stop_source stop;
    // The stop is asked for before anything is posted, so no technique runs and the done callback
    // still comes, with no rows and an unfinished run.
    stop.request_stop();
    // One dummy row and a true flag make it visible that the done callback replaced both.
    std::vector<TechniqueResult> rows(1);
    bool whole = true;
    {
        WorkPool pool(2);
        PostTechniques(pool, std::make_shared<const sImage>(test::MakePhotoLikeImage(16, 16, 1)),
                       Quick(dir.Path()), stop.get_token(), {},
                       [&](std::vector<TechniqueResult> all, bool completed) {
                           rows = std::move(all);
                           whole = completed;
                       });
    }
    EXPECT_FALSE(whole);
    EXPECT_TRUE(rows.empty());
}

// StartOrder must be a permutation of the planned indices. at() throws on an index out of range,
// and the count checks catch duplicates or gaps. JPEG XL lossless starts first.
TEST(StartOrder, StartsEveryTechniqueOnceTheLongestFamiliesFirst) {
    RunOptions options;
    options.Qualities = {50, 90};
    const std::vector<Technique> planned = PlannedTechniques(options);
    const std::vector<std::size_t> order = StartOrder(planned);
    std::vector<bool> started(planned.size(), false);
    for (const std::size_t index : order) started.at(index) = true;
    EXPECT_EQ(order.size(), planned.size());
    EXPECT_EQ(std::count(started.begin(), started.end(), false), 0);
    EXPECT_EQ(planned[order.front()].family, Family::JxlLossless);
}

}  // namespace
}  // namespace kav::techniques
