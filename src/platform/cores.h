#pragma once
// How many processors this process may run on (its affinity), at least 1, and whether one of
// them is idle enough to take a second thread of work.
namespace kav::platform {

int UsableCores();
// True when more than one core is usable and the load of the last minute leaves some of them
// idle: a second thread then runs beside the first; on a busy machine it would only queue.
bool SpareCore();

}  // namespace kav::platform
