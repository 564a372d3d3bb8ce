#pragma once
// Runs the comparison's techniques on a thread of its own, one after the other, and hands each
// result to the interface thread as soon as it is done. One run at a time: a new run stops the
// one in progress and starts once that one has ended (within the technique it was measuring),
// so that cancelled runs never pile up on the machine's cores.
#include <QObject>
#include <atomic>
#include <memory>
#include <stop_token>
#include <vector>

#include "gui/compare/comparison_plan.h"
#include "image/image.h"

class QThread;

namespace kav::gui {

class ComparisonWorker : public QObject {
    Q_OBJECT
  public:
    explicit ComparisonWorker(QObject* parent = nullptr);
    // Stops the run and waits for its thread.
    ~ComparisonWorker() override;

    // Runs jobs on picture, replacing any run in progress or waiting.
    void start(std::shared_ptr<const sImage> picture, std::vector<ComparisonJob> jobs);
    // Stops the run in progress (what it has done still arrives) and forgets the one waiting;
    // finished(false) follows.
    void stop();
    // A run is in progress, ending or waiting.
    bool isBusy() const { return thread_ != nullptr || pending_ != nullptr; }
    // Threads of every worker that have not ended yet.
    static int threadsAlive();

  signals:
    void resultReady(const kav::gui::ComparisonJob& job,
                     const kav::techniques::TechniqueResult& result);
    // The worker has nothing left to do: completed is false when the last run was stopped.
    void finished(bool completed);

  private:
    struct Run {
        std::shared_ptr<const sImage> picture;
        std::vector<ComparisonJob> jobs;
        unsigned serial;
    };
    void launch(std::unique_ptr<Run> run);
    void threadEnded();

    QThread* thread_ = nullptr;           // the run in progress
    std::stop_source stop_;               // its stop
    std::atomic<bool> completed_{false};  // it went through all its jobs
    unsigned serial_ = 0;                 // the latest run's; results of older runs are dropped
    std::unique_ptr<Run> pending_;        // the run to start when thread_ has ended
};

}  // namespace kav::gui
