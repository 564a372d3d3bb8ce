#pragma once
// Runs the comparison's techniques on threads of its own, one a core, and hands each result to
// the interface thread as soon as it is done. One run at a time: a new run stops the
// one in progress and starts once that one has ended (within the technique it was measuring),
// so that cancelled runs never pile up on the machine's cores. A run is either jobs on one
// picture or every picture of a folder, summed up as `kav bench --summary` does.
#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

#include "gui/compare/comparison_plan.h"
#include "image/image.h"
#include "techniques/rate_curves.h"

class QThread;

namespace kav::gui {

// What a folder's run found: the means over its pictures and the files it could not read.
struct FolderSummary {
    std::string folder;
    techniques::BenchSummary summary;
    std::size_t pictures = 0;          // the pictures measured whole
    std::vector<std::string> skipped;  // each file not read, named, with why (French)
    bool completed = false;            // false: stopped before its last picture
};

class ComparisonWorker : public QObject {
    Q_OBJECT
  public:
    explicit ComparisonWorker(QObject* parent = nullptr);
    // Stops the run and waits for its thread.
    ~ComparisonWorker() override;

    // Runs jobs on picture, replacing any run in progress or waiting.
    void start(std::shared_ptr<const sImage> picture, std::vector<ComparisonJob> jobs);
    // Runs every file of folder (subfolders too, sorted) that the readers read through the
    // techniques of options, replacing any run in progress or waiting; folderDone follows,
    // stopped or not.
    void startFolder(std::string folder, techniques::RunOptions options);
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
    // A folder's run: done of total techniques.
    void folderProgress(int done, int total);
    void folderDone(const kav::gui::FolderSummary& summary);
    // The worker has nothing left to do: completed is false when the last run was stopped.
    void finished(bool completed);

  private:
    // A run's work on the thread; false when it stopped early.
    struct Run {
        std::function<bool(std::stop_token)> work;
    };
    void replaceRun(std::unique_ptr<Run> run);
    void launch(std::unique_ptr<Run> run);
    void threadEnded();
    // Calls deliver on the interface thread, unless a later run has started by then.
    void post(unsigned serial, std::function<void()> deliver);
    bool runFolder(const std::string& folder, const techniques::RunOptions& options,
                   unsigned serial, std::stop_token stop);

    QThread* thread_ = nullptr;           // the run in progress
    std::stop_source stop_;               // its stop
    std::atomic<bool> completed_{false};  // it went through all its jobs
    unsigned serial_ = 0;                 // the latest run's; results of older runs are dropped
    std::unique_ptr<Run> pending_;        // the run to start when thread_ has ended
};

}  // namespace kav::gui
