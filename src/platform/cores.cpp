#include "platform/cores.h"

#include <sched.h>

#include <cstdlib>

namespace kav::platform {

int UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    const int count = CPU_COUNT(&set);
    return count > 0 ? count : 1;
}

bool SpareCore() {
    const int cores = UsableCores();
    if (cores < 2) return false;
    double load[1] = {0};
    if (getloadavg(load, 1) != 1) return true;  // unknown: the cores are there
    // Fewer runnable tasks than cores on average: some core is idle part of the time (a run of
    // this program counts itself, about one task).
    return load[0] < cores;
}

}  // namespace kav::platform
