#pragma once
// A fixed number of threads taking tasks from a queue: the urgent ones (the techniques of a
// picture already read) before the others (reading the next picture), so that the threads
// share one picture's techniques and few pictures are in memory at once.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kav::techniques {

class WorkPool {
  public:
    enum class Priority { Urgent, Later };

    explicit WorkPool(std::int32_t threads);
    // Waits until every task posted is done.
    ~WorkPool();
    WorkPool(const WorkPool&) = delete;
    WorkPool& operator=(const WorkPool&) = delete;

    // A task must not throw; it may post further tasks.
    void Post(std::function<void()> task, Priority priority = Priority::Later);
    // Returns once the queue is empty and no task is running.
    void Wait();

  private:
    void Work(const std::stop_token& stop);

    std::mutex mutex_;  // guards what follows
    std::condition_variable_any wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> urgent_;
    std::deque<std::function<void()>> later_;
    std::int32_t running_ = 0;  // tasks taken and not yet finished
    std::vector<std::jthread> threads_;
};

}  // namespace kav::techniques
