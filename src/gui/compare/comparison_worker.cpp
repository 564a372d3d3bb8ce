#include "gui/compare/comparison_worker.h"

#include <QThread>

namespace kav::gui {
namespace {

int alive = 0;  // touched on the interface thread only

}  // namespace

ComparisonWorker::ComparisonWorker(QObject* parent) : QObject(parent) {}

ComparisonWorker::~ComparisonWorker() {
    pending_.reset();
    if (!thread_) return;
    stop_.request_stop();
    thread_->wait();
    delete thread_;
    --alive;
}

int ComparisonWorker::threadsAlive() {
    return alive;
}

void ComparisonWorker::start(std::shared_ptr<const sImage> picture,
                             std::vector<ComparisonJob> jobs) {
    // What the run in progress still delivers is dropped from now on: it may be another
    // picture's.
    auto run = std::make_unique<Run>(Run{std::move(picture), std::move(jobs), ++serial_});
    if (!thread_) return launch(std::move(run));
    stop_.request_stop();
    pending_ = std::move(run);
}

void ComparisonWorker::stop() {
    pending_.reset();
    if (thread_) stop_.request_stop();
}

void ComparisonWorker::launch(std::unique_ptr<Run> owned) {
    stop_ = std::stop_source();
    completed_ = false;
    const unsigned serial = owned->serial;
    const std::shared_ptr<const Run> run(std::move(owned));
    // The thread posts to this object; the destructor waits for it, so this outlives it.
    thread_ = QThread::create([this, run, serial, stop = stop_.get_token()] {
        for (const ComparisonJob& job : run->jobs) {
            const auto deliver = [&](techniques::TechniqueResult result) {
                QMetaObject::invokeMethod(
                    this,
                    [this, serial, job, result = std::move(result)] {
                        if (serial == serial_) emit resultReady(job, result);
                    },
                    Qt::QueuedConnection);
            };
            if (!techniques::RunTechniques(*run->picture, JobOptions(job), deliver, stop)) return;
        }
        completed_ = !stop.stop_requested();
    });
    ++alive;
    connect(thread_, &QThread::finished, this, &ComparisonWorker::threadEnded);
    thread_->start();
}

void ComparisonWorker::threadEnded() {
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    --alive;
    if (pending_) return launch(std::move(pending_));
    emit finished(completed_);
}

}  // namespace kav::gui
