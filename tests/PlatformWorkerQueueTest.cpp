/*
 * Pins down how a WorkerQueue runs jobs on a worker thread, or on the caller's when unthreaded,
 * and gives their results back. A pushed job gets an id, passes through queued, running and
 * finished, and leaves by wait, takeFinished, takeBack or drop. Timing is steered by a Gate, which
 * holds the worker inside one job while the test acts on the others, and a Farewell reports when
 * and where a result or capture is destroyed. A held gate has to open before the queue's
 * destructor can end, since that waits for the running job.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <future>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/threads/WorkerQueue.h"

namespace pf {
namespace {

using Queue = WorkerQueue<int>;
using Stage = JobStage;

/// Holds the jobs that pass it until it is opened; says when the first one has reached it.
class Gate {
public:
    // The flag keeps set_value to the first job, since a promise set twice throws. The lock is
    // taken anew for the wait; an open() in between is not lost, because the wait tests open_
    // before it sleeps. Once open, the gate lets later jobs straight through.
    void pass() {
        {
            std::lock_guard lock(mutex_);
            if (!reached_) {
                reached_ = true;
                reachedTold_.set_value();
            }
        }
        std::unique_lock lock(mutex_);
        opened_.wait(lock, [this] { return open_; });
    }
    void open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }
    /// Until a job is held here.
    void reached() { reachedFuture_.wait(); }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false, reached_ = false;
    std::promise<void> reachedTold_;
    // Declared after the promise it is made from, as members are initialised in order of
    // declaration. Shared, so that reached() can be called more than once.
    std::shared_future<void> reachedFuture_ = reachedTold_.get_future().share();
};

/// Runs what it is given when it goes: where a job's result or captures are let go.
class Farewell {
public:
    explicit Farewell(std::function<void()> onGone) : onGone_(std::move(onGone)) {}
    // A copy would run the callback a second time, so a Farewell is passed about by unique_ptr or
    // shared_ptr.
    Farewell(const Farewell&) = delete;
    Farewell& operator=(const Farewell&) = delete;
    ~Farewell() { onGone_(); }

private:
    std::function<void()> onGone_;
};

TEST(PlatformWorkerQueue, JobsRunOneAtATimeOldestFirstAndTheirResultsComeBackInThatOrder) {
    for (const bool threaded : {true, false}) {
        SCOPED_TRACE(threaded);
        constexpr int kJobs = 40;
        // Written by the jobs without a lock: they run one at a time, and with a worker the test
        // reads it only after waiting for the last job.
        std::vector<int> ran;
        std::atomic<int> inside{0}, mostInside{0};
        std::atomic<int> onCallersThread{0};
        const auto caller = std::this_thread::get_id();
        Queue queue(threaded);
        for (int i = 0; i < kJobs; ++i)
            queue.push([&, i] {
                mostInside = std::max(mostInside.load(), ++inside);
                ran.push_back(i);
                if (std::this_thread::get_id() == caller) ++onCallersThread;
                --inside;
                return i * 10;
            });
        // Pushed last, so its result means the forty before it have ended. The wait takes that
        // result out, which leaves just forty for takeFinished.
        const auto last = queue.push([] { return -1; });
        if (threaded) {
            EXPECT_EQ(queue.wait(last), -1);
        } else {
            // Nothing runs by itself.
            EXPECT_EQ(queue.stage(1), Stage::queued);
            EXPECT_TRUE(ran.empty());
            queue.runQueued();
            EXPECT_EQ(queue.stage(last), Stage::finished);
            EXPECT_EQ(queue.wait(last), -1);
        }
        EXPECT_EQ(mostInside, 1);
        EXPECT_EQ(onCallersThread, threaded ? 0 : kJobs);
        ASSERT_EQ(ran.size(), std::size_t(kJobs));
        const auto results = queue.takeFinished();
        ASSERT_EQ(results.size(), std::size_t(kJobs));
        for (int i = 0; i < kJobs; ++i) {
            EXPECT_EQ(ran[i], i);
            // Ids count up from 1: the job with i = 3 has id 4 and result 30.
            EXPECT_EQ(results[i].first, Queue::Id(i + 1));
            EXPECT_EQ(results[i].second, i * 10);
        }
        EXPECT_TRUE(queue.takeFinished().empty());
        EXPECT_EQ(queue.size(), 0u);
    }
}

TEST(PlatformWorkerQueue, AJobNotBegunCanBeTakenBackOrDroppedOneBegunCannot) {
    Gate gate;
    std::atomic<int> heldRan{0}, takenRan{0}, droppedRan{0};
    Queue queue(true);
    const auto held = queue.push([&] {
        gate.pass();
        ++heldRan;
        return 1;
    });
    const auto taken = queue.push([&] {
        ++takenRan;
        return 2;
    });
    const auto dropped = queue.push([&] {
        ++droppedRan;
        return 3;
    });
    const auto after = queue.push([] { return 4; });
    gate.reached();
    EXPECT_EQ(queue.stage(held), Stage::running);
    EXPECT_EQ(queue.stage(taken), Stage::queued);
    EXPECT_FALSE(queue.takeBack(held)) << "begun";
    auto job = queue.takeBack(taken);
    ASSERT_TRUE(job);
    EXPECT_FALSE(queue.takeBack(taken)) << "taken back once only";
    EXPECT_EQ(queue.stage(taken), Stage::none);
    EXPECT_EQ(job(), 2) << "run here, while the worker is held";
    queue.drop(dropped);
    EXPECT_EQ(queue.stage(dropped), Stage::none);
    // The held job counts while it runs, as does the one queued behind it; those taken back or
    // dropped do not.
    EXPECT_EQ(queue.size(), 2u);
    gate.open();
    // The held job is older, so it has finished by the time this returns; its result stays until
    // it is waited for below.
    EXPECT_EQ(queue.wait(after), 4);
    EXPECT_FALSE(queue.takeBack(held)) << "finished";
    EXPECT_EQ(queue.wait(held), 1);
    EXPECT_EQ(heldRan, 1);
    EXPECT_EQ(takenRan, 1);
    EXPECT_EQ(droppedRan, 0);
    EXPECT_FALSE(queue.wait(taken));
    EXPECT_FALSE(queue.wait(dropped));
    EXPECT_EQ(queue.size(), 0u);
}

TEST(PlatformWorkerQueue, UnthreadedJobsRunOnlyWhenAskedAndThoseTheyQueueWaitForTheNextRound) {
    Queue queue(false);
    std::vector<int> ran;
    auto noted = [&ran](int i) {
        return [&ran, i] {
            ran.push_back(i);
            return i;
        };
    };
    Queue::Id queuedByAJob = 0;
    queue.push([&] {
        // This push comes from inside a running job, so the queue has to accept jobs in the middle
        // of a round.
        queuedByAJob = queue.push(noted(4));
        return noted(1)();
    });
    const auto taken = queue.push(noted(2));
    const auto dropped = queue.push(noted(3));
    const auto waited = queue.push(noted(5));
    ASSERT_EQ(queue.takeBack(taken)(), 2);
    queue.drop(dropped);
    // Nothing else would run it.
    EXPECT_EQ(queue.wait(waited), 5);
    queue.runQueued();
    // The test itself ran 2, the wait ran 5 ahead of the older 1, and 3 was dropped; 4 was queued
    // during the round and is left for the next.
    EXPECT_EQ(ran, (std::vector<int>{2, 5, 1}));
    EXPECT_EQ(queue.stage(queuedByAJob), Stage::queued);
    queue.runQueued();
    EXPECT_EQ(ran, (std::vector<int>{2, 5, 1, 4}));
    // The results of 1 and 4: the wait took that of 5, and a job taken back leaves none in the
    // queue.
    EXPECT_EQ(queue.takeFinished().size(), 2u);
}

TEST(PlatformWorkerQueue, AWaitEndsWithTheResultOnceOrWithNothingWhenTheJobIsDropped) {
    Gate gate;
    WorkerQueue<std::unique_ptr<int>> queue(true);
    const auto held = queue.push([&] {
        gate.pass();
        return std::make_unique<int>(1);
    });
    const auto behind = queue.push([] { return std::make_unique<int>(2); });
    gate.reached();
    // Waits for the worker to reach a job, and for a job the worker is on.
    std::unique_ptr<int> gotBehind;
    std::thread waiter([&] {
        if (auto got = queue.wait(behind)) gotBehind = std::move(*got);
    });
    // The optional tells whether there was a result; the pointer inside it is the result itself.
    std::optional<std::unique_ptr<int>> gotHeld;
    std::thread heldWaiter([&] { gotHeld = queue.wait(held); });
    gate.open();
    waiter.join();
    heldWaiter.join();
    ASSERT_NE(gotBehind, nullptr);
    EXPECT_EQ(*gotBehind, 2);
    ASSERT_TRUE(gotHeld && *gotHeld);
    EXPECT_EQ(**gotHeld, 1);
    EXPECT_FALSE(queue.wait(held)) << "taken already";
    EXPECT_FALSE(queue.wait(99)) << "never given";

    // Dropped while a thread waits for it: the wait ends though the job is still held. The
    // waiter is told to go just before the drop, so most rounds find it asleep in the wait.
    std::list<Gate> gates;
    for (int round = 0; round < 20; ++round) {
        // Kept in a list because a gate can't be moved and each job holds a reference to its own.
        Gate& second = gates.emplace_back();
        const auto dropped = queue.push([&second] {
            second.pass();
            return std::make_unique<int>(3);
        });
        // The worker is in this round's job now, which also shows it came free of the previous
        // gate.
        second.reached();
        // Starts out holding a value, so only the wait can leave it empty.
        std::optional<std::unique_ptr<int>> gotDropped = std::make_unique<int>(0);
        std::promise<void> waiting;
        std::thread dropWaiter([&] {
            waiting.set_value();
            gotDropped = queue.wait(dropped);
        });
        waiting.get_future().wait();
        queue.drop(dropped);
        // Joined with the gate still shut: a wait that held out for the job to end would never let
        // this return.
        dropWaiter.join();
        EXPECT_FALSE(gotDropped);
        second.open();
    }
    // The gates outlast the jobs held on them.
    EXPECT_TRUE(queue.wait(queue.push([] { return std::make_unique<int>(4); })));
}

TEST(PlatformWorkerQueue, ADroppedResultIsLetGoWhereverTheJobHadGot) {
    using Results = WorkerQueue<std::unique_ptr<Farewell>>;
    Gate gate;
    Results queue(true);
    std::promise<std::thread::id> runningGone, finishedGone;
    std::thread::id workerThread;
    const auto finished = queue.push([&] {
        return std::make_unique<Farewell>([&] { finishedGone.set_value(std::this_thread::get_id()); });
    });
    const auto running = queue.push([&] {
        gate.pass();
        workerThread = std::this_thread::get_id();
        return std::make_unique<Farewell>([&] { runningGone.set_value(std::this_thread::get_id()); });
    });
    bool queuedRan = false;
    const auto queued = queue.push([&] { return queuedRan = true, std::unique_ptr<Farewell>(); });
    gate.reached();
    EXPECT_EQ(queue.stage(finished), Stage::finished);
    queue.drop(finished);
    EXPECT_EQ(finishedGone.get_future().get(), std::this_thread::get_id()) << "at once, here";
    queue.drop(running);
    queue.drop(queued);
    EXPECT_EQ(queue.size(), 0u);
    auto ranOn = runningGone.get_future();
    gate.open();
    // The future is set as the result is destroyed, after the job wrote workerThread, so the
    // comparison sees the written id.
    EXPECT_EQ(ranOn.get(), workerThread) << "when it ends, on the worker";
    EXPECT_TRUE(queue.takeFinished().empty());
    EXPECT_FALSE(queuedRan);
}

// The job on the worker is held until a job not begun is let go: it is let go before the
// queue waits for the worker, and it never runs.
TEST(PlatformWorkerQueue, GoingWithJobsQueuedLetsThemGoUnrunAndWaitsForTheOneRunning) {
    for (const bool threaded : {true, false}) {
        SCOPED_TRACE(threaded);
        Gate gate;
        std::atomic<int> ran{0};
        bool heldEnded = false, resultsGone = false;
        auto queue = std::make_unique<WorkerQueue<std::shared_ptr<Farewell>>>(threaded);
        // The test keeps one reference of its own, so the count at the end shows whether the queue
        // has let go of the others.
        const auto result = std::make_shared<Farewell>([&] { resultsGone = true; });
        queue->push([&ran, result] {
            ++ran;
            return result;
        });
        queue->push([&] {
            gate.pass();
            heldEnded = true;
            return result;
        });
        // After the reset below, the queued job's capture is the last reference, and destroying
        // that job unrun opens the gate. A queue that waited for its worker first would wait for
        // ever.
        auto opener = std::make_shared<Farewell>([&] { gate.open(); });
        queue->push([&ran, opener] {
            ++ran;
            return opener;
        });
        queue->push([&ran] {
            ++ran;
            return std::shared_ptr<Farewell>();
        });
        opener.reset();
        // Unthreaded, no job has run, so waiting for one to reach the gate would never end.
        if (threaded) gate.reached();
        queue.reset();
        // With a worker, the first job ran before the gate was reached and the two behind it never
        // did.
        EXPECT_EQ(ran, threaded ? 1 : 0);
        EXPECT_EQ(heldEnded, threaded);
        EXPECT_EQ(result.use_count(), 1) << "results and jobs left go with the queue";
        EXPECT_FALSE(resultsGone);
    }
}

// A lost wake-up would leave a caller or the worker asleep for good: many threads each
// hand off and wait many times, with the worker going idle in between.
TEST(PlatformWorkerQueue, EveryHandOffWakesItsWaiterWhoeverGivesIt) {
    constexpr int kThreads = 4, kRounds = 500;
    Queue queue(true);
    std::vector<std::thread> callers;
    std::vector<int> wrong(kThreads, 0);
    for (int t = 0; t < kThreads; ++t)
        callers.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                // Different for every hand-off, so another thread's result can't pass for this
                // one: thread 2 in round 7 wants 1007.
                const int want = t * kRounds + round;
                // An empty optional differs from any number, so a wait that ends with nothing
                // counts as wrong too.
                if (queue.wait(queue.push([want] { return want; })) != want) ++wrong[t];
            }
        });
    for (std::thread& c : callers) c.join();
    EXPECT_EQ(wrong, std::vector<int>(kThreads, 0));
    EXPECT_EQ(queue.size(), 0u);
    // And a caller that only polls sees each job finish.
    for (int round = 0; round < kRounds; ++round) {
        const auto id = queue.push([round] { return round; });
        while (queue.stage(id) != Stage::finished) std::this_thread::yield();
        const auto got = queue.takeFinished();
        // The waits above and the round before took all earlier results, so one finished job means
        // one result.
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].second, round);
    }
}

}  // namespace
}  // namespace pf
