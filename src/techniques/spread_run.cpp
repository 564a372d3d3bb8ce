#include "techniques/spread_run.h"

#include <algorithm>
#include <atomic>
#include <numeric>
#include <optional>

namespace kav::techniques {
namespace {

// A rough rank of each family's time on a photograph, the longest highest (measured with
// `kav bench` on a 2560x1600 photograph); only the order of the starts follows it. Lossless
// JPEG XL alone is a third of that photograph's work: started last, it would run alone at the
// end while the other thread idles.
int CostRank(Family family) {
    switch (family) {
        case Family::JxlLossless:
            return 9;
        case Family::Avif:
            return 8;
        case Family::WebpLossless:
            return 7;
        case Family::Jxl:
            return 6;
        case Family::Jpeg2000:
        case Family::Png:
            return 5;
        case Family::Deflate:
        case Family::Webp:
        case Family::Pkav:
            return 4;
        case Family::Wkav:
        case Family::Jkav:
            return 3;
        default:
            return 1;
    }
}

// What the tasks of one picture share.
struct Spread {
    std::shared_ptr<const sImage> picture;
    RunOptions options;
    std::stop_token stop;
    SpreadResultCallback onResult;
    SpreadDoneCallback onDone;
    std::vector<Technique> planned;
    std::vector<std::optional<TechniqueResult>> results;  // each written by its own task
    std::atomic<std::size_t> left;                        // tasks not finished
    std::atomic<bool> stopped{false};
};

void RunOne(Spread& spread, std::size_t index) {
    std::optional<TechniqueResult> result =
        RunTechnique(*spread.picture, spread.planned[index], spread.options, spread.stop);
    if (!result) {
        spread.stopped = true;
    } else {
        if (spread.onResult) spread.onResult(index, *result);
        spread.results[index] = std::move(result);
    }
    // The last task to finish sees every other task's result (the decrement orders them).
    if (spread.left.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    std::vector<TechniqueResult> rows;
    for (std::optional<TechniqueResult>& row : spread.results)
        if (row) rows.push_back(std::move(*row));
    spread.results.clear();
    if (spread.onDone) spread.onDone(std::move(rows), !spread.stopped);
}

}  // namespace

std::vector<std::size_t> StartOrder(const std::vector<Technique>& planned) {
    std::vector<std::size_t> order(planned.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return CostRank(planned[a].family) > CostRank(planned[b].family);
    });
    return order;
}

void PostTechniques(WorkPool& pool, std::shared_ptr<const sImage> picture, RunOptions options,
                    std::stop_token stop, SpreadResultCallback onResult,
                    SpreadDoneCallback onDone) {
    auto spread = std::make_shared<Spread>();
    spread->picture = std::move(picture);
    spread->options = std::move(options);
    spread->stop = std::move(stop);
    spread->onResult = std::move(onResult);
    spread->onDone = std::move(onDone);
    spread->planned = PlannedTechniques(spread->options);
    spread->results.resize(spread->planned.size());
    spread->left = spread->planned.size();
    if (spread->planned.empty()) {
        if (spread->onDone) spread->onDone({}, true);
        return;
    }
    for (const std::size_t index : StartOrder(spread->planned))
        pool.Post([spread, index] { RunOne(*spread, index); }, WorkPool::Priority::Urgent);
}

}  // namespace kav::techniques
