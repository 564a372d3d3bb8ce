#pragma once
// Two stages of a codec over a sequence of batches, the second taking the batches in the order
// the first made them. With `threaded`, one of the stages runs on a second thread, at most
// kSlots batches apart from the other; otherwise each batch goes through both stages in turn on
// the calling thread. Either way every batch meets the same calls in the same order, so the
// result cannot depend on the choice.
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>

namespace kav::jkav {

enum class WorkerRuns { First, Second };

template <typename Batch>
class TwoStages {
  public:
    static constexpr std::size_t kSlots = 4;

    // first(i, batch) fills batch i; second(i, batch) uses it. Either returns false to stop the
    // run (the batches after it then see neither stage). Returns false when a stage stopped
    // it; an exception thrown by either stage ends the run and is thrown again here.
    template <typename First, typename Second>
    bool Run(std::size_t batches, First first, Second second, bool threaded, WorkerRuns worker) {
        if (!threaded) {
            for (std::size_t i = 0; i < batches; ++i)
                if (!first(i, slots_[0]) || !second(i, slots_[0])) return false;
            return true;
        }
        made_ = used_ = 0;
        stopped_ = false;
        error_ = nullptr;
        auto firstLoop = [&] { Guarded([&] { StageLoop(batches, first, true); }); };
        auto secondLoop = [&] { Guarded([&] { StageLoop(batches, second, false); }); };
        {
            const bool firstOnWorker = worker == WorkerRuns::First;
            std::jthread thread([&] { firstOnWorker ? firstLoop() : secondLoop(); });
            firstOnWorker ? secondLoop() : firstLoop();
        }
        if (error_) std::rethrow_exception(error_);
        return !stopped_;
    }

  private:
    // One stage's walk over the batches: batch i waits until the other stage has left its slot
    // (first stage) or filled it (second stage).
    template <typename Stage>
    void StageLoop(std::size_t batches, Stage& stage, bool isFirst) {
        std::size_t& done = isFirst ? made_ : used_;
        for (std::size_t i = 0; i < batches; ++i) {
            {
                std::unique_lock lock(mutex_);
                changed_.wait(
                    lock, [&] { return stopped_ || (isFirst ? i - used_ < kSlots : made_ > i); });
                if (stopped_) return;
            }
            const bool go = stage(i, slots_[i % kSlots]);
            std::lock_guard lock(mutex_);
            if (!go) stopped_ = true;
            done = i + 1;
            changed_.notify_all();
            if (stopped_) return;
        }
    }

    template <typename Loop>
    void Guarded(Loop loop) {
        try {
            loop();
        } catch (...) {
            std::lock_guard lock(mutex_);
            if (!error_) error_ = std::current_exception();
            stopped_ = true;
            changed_.notify_all();
        }
    }

    Batch slots_[kSlots];
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t made_ = 0;  // batches the first stage has finished
    std::size_t used_ = 0;  // batches the second stage has finished
    bool stopped_ = false;
    std::exception_ptr error_;
};

}  // namespace kav::jkav
