#include "gui/compare/comparison_worker.h"

#include <QThread>
#include <mutex>

#include "gui/compare/picture_file.h"
#include "platform/cores.h"
#include "techniques/picture_folder.h"
#include "techniques/spread_run.h"
#include "techniques/work_pool.h"

namespace kav::gui {
namespace {

int alive = 0;  // touched on the interface thread only

// The anchor of the folder's BD-rates, as under the chart.
constexpr techniques::Family kAnchor = techniques::Family::Jpeg;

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
    const unsigned serial = serial_ + 1;
    replaceRun(std::make_unique<Run>(Run{[this, serial, picture = std::move(picture),
                                          jobs = std::move(jobs)](std::stop_token stop) {
        // The jobs start in their order (the table's rows first), one on each core.
        std::atomic<bool> stopped{false};
        techniques::WorkPool pool(platform::UsableCores());
        for (const ComparisonJob& job : jobs)
            pool.Post([this, serial, &picture, &stop, &stopped, job] {
                auto result =
                    techniques::RunTechnique(*picture, job.technique, JobOptions(job), stop);
                if (!result) {
                    stopped = true;
                    return;
                }
                post(serial,
                     [this, job, result = std::move(*result)] { emit resultReady(job, result); });
            });
        pool.Wait();
        return !stopped;
    }}));
}

void ComparisonWorker::startFolder(std::string folder, techniques::RunOptions options) {
    const unsigned serial = serial_ + 1;
    replaceRun(std::make_unique<Run>(
        Run{[this, serial, folder = std::move(folder), options = std::move(options)](
                std::stop_token stop) { return runFolder(folder, options, serial, stop); }}));
}

// What the run in progress still delivers is dropped from now on: it may be another picture's.
void ComparisonWorker::replaceRun(std::unique_ptr<Run> run) {
    ++serial_;
    if (!thread_) return launch(std::move(run));
    stop_.request_stop();
    pending_ = std::move(run);
}

void ComparisonWorker::stop() {
    pending_.reset();
    if (thread_) stop_.request_stop();
}

void ComparisonWorker::post(unsigned serial, std::function<void()> deliver) {
    QMetaObject::invokeMethod(
        this,
        [this, serial, deliver = std::move(deliver)] {
            if (serial == serial_) deliver();
        },
        Qt::QueuedConnection);
}

// Each picture is read, then measured by every technique; its BD-rates and bits per pixel
// count only when all its techniques ran, so that a stop leaves no half-measured picture in
// the means.
bool ComparisonWorker::runFolder(const std::string& folder, const techniques::RunOptions& options,
                                 unsigned serial, std::stop_token stop) {
    FolderSummary summary;
    summary.folder = folder;
    std::string reason;
    const std::vector<std::string> files = techniques::FolderFiles(folder, reason);
    if (!reason.empty()) summary.skipped.push_back(folder + " : " + reason);
    const int perPicture = int(techniques::PlannedTechniques(options).size());
    const int total = int(files.size()) * perPicture;
    int done = 0;
    const auto progress = [&] {
        post(serial, [this, done, total] { emit folderProgress(done, total); });
    };
    progress();
    bool whole = true;
    for (const std::string& path : files) {
        if (stop.stop_requested()) {
            whole = false;
            break;
        }
        PictureFile file = ReadPictureFile(path, true);
        if (!file.read) {
            std::string why = file.errors.empty() ? std::string() : file.errors.front();
            // Among many files the name must be there, where the reader's message lacks it.
            summary.skipped.push_back(why.find(path) == std::string::npos ? path + " : " + why
                                                                          : why);
            done += perPicture;
            progress();
            continue;
        }
        std::vector<techniques::TechniqueResult> rows;
        {
            // The picture's techniques shared by the cores; the next picture waits for them.
            std::mutex mutex;
            techniques::WorkPool pool(platform::UsableCores());
            techniques::PostTechniques(
                pool, std::make_shared<const sImage>(std::move(file.picture)), options, stop,
                [&](std::size_t, const techniques::TechniqueResult&) {
                    const std::lock_guard lock(mutex);
                    ++done;
                    progress();
                },
                [&](std::vector<techniques::TechniqueResult> all, bool completed) {
                    rows = std::move(all);
                    whole = completed;
                });
        }
        if (!whole) break;
        summary.summary.Add(rows, techniques::PictureBdRates(rows, kAnchor));
        ++summary.pictures;
    }
    summary.completed = whole;
    post(serial, [this, summary = std::move(summary)] { emit folderDone(summary); });
    return whole;
}

void ComparisonWorker::launch(std::unique_ptr<Run> owned) {
    stop_ = std::stop_source();
    completed_ = false;
    const std::shared_ptr<Run> run(std::move(owned));
    // The thread posts to this object; the destructor waits for it, so this outlives it.
    thread_ = QThread::create([this, run, stop = stop_.get_token()] {
        completed_ = run->work(stop) && !stop.stop_requested();
        // What the run holds (a large picture) is freed here, not on the interface thread.
        run->work = nullptr;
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
