#include "image/grid_allocator.h"

#include <sys/mman.h>

namespace kav {

void AdviseHugePages(void* start, std::size_t bytes) {
    // Only advice: where the kernel has no huge pages the grid simply uses small ones.
    (void)madvise(start, bytes, MADV_HUGEPAGE);
}

}  // namespace kav
