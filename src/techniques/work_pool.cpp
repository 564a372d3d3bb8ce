/*
 * Runs posted tasks on a fixed set of jthreads sharing one mutex and two deques. Post queues a
 * task and wakes one worker. Each worker takes urgent tasks before later ones and runs them with
 * the lock released. The worker that leaves both deques empty with nothing running wakes Wait. The
 * destructor waits for that idle state before it stops and joins the threads.
 */
#include "techniques/work_pool.h"

#include <algorithm>

namespace kav::techniques {

WorkPool::WorkPool(std::int32_t threads) {
    // A count of zero or less still gets one thread.
    for (std::int32_t i = 0; i < std::max(threads, 1); ++i)
        threads_.emplace_back([this](std::stop_token stop) { Work(stop); });
}

WorkPool::~WorkPool() {
    Wait();
    for (std::jthread& thread : threads_) thread.request_stop();
    threads_.clear();  // joins
}

void WorkPool::Post(std::function<void()> task, Priority priority) {
    {
        const std::lock_guard lock(mutex_);
        (priority == Priority::Urgent ? urgent_ : later_).push_back(std::move(task));
    }
    wake_.notify_one();
}

void WorkPool::Wait() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return urgent_.empty() && later_.empty() && running_ == 0; });
}

void WorkPool::Work(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (wake_.wait(lock, stop, [this] { return !urgent_.empty() || !later_.empty(); })) {
        // A later task is taken only when no urgent task waits.
        auto& queue = urgent_.empty() ? later_ : urgent_;
        std::function<void()> task = std::move(queue.front());
        queue.pop_front();
        ++running_;
        lock.unlock();
        task();
        task = nullptr;  // what it holds (a picture) is freed outside the lock
        lock.lock();
        --running_;
        if (running_ == 0 && urgent_.empty() && later_.empty()) idle_.notify_all();
    }
}

}  // namespace kav::techniques
