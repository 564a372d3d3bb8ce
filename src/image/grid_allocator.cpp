#include "image/grid_allocator.h"

#include <sys/mman.h>

namespace kav {

bool ReturnToKernelAsHugePages(void* start, std::size_t bytes) {
    // The huge pages are only advice: where the kernel has none the grid uses small ones.
    (void)madvise(start, bytes, MADV_HUGEPAGE);
    // Private anonymous memory (all that operator new hands out) reads as zeros once dropped.
    return madvise(start, bytes, MADV_DONTNEED) == 0;
}

}  // namespace kav
