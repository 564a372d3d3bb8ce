#pragma once
// One picture's techniques spread over the threads of a pool, each technique a task of its own,
// so that two threads share a large picture instead of one of them carrying it alone.
#include <cstddef>
#include <functional>
#include <memory>
#include <stop_token>
#include <vector>

#include "image/image.h"
#include "techniques/runner.h"
#include "techniques/work_pool.h"

namespace kav::techniques {

// The order in which to start the planned techniques: the likely longest first (the lossless
// JPEG XL and AVIF encoders take many times what the others do), so that the threads finish
// close together; indices into planned.
std::vector<std::size_t> StartOrder(const std::vector<Technique>& planned);

// Called on the thread that measured it, as soon as each technique is done: its place in
// PlannedTechniques and its result.
using SpreadResultCallback = std::function<void(std::size_t, const TechniqueResult&)>;
// Called once, on the thread of the last technique: the results in the planned order, and false
// when the run stopped early (then rows holds only the techniques done).
using SpreadDoneCallback = std::function<void(std::vector<TechniqueResult> rows, bool whole)>;

// Posts the planned techniques of picture on pool as urgent tasks and returns at once. The
// callbacks may run on several threads at once but for onDone, which comes after every
// onResult.
void PostTechniques(WorkPool& pool, std::shared_ptr<const sImage> picture, RunOptions options,
                    std::stop_token stop, SpreadResultCallback onResult, SpreadDoneCallback onDone);

}  // namespace kav::techniques
