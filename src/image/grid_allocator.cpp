#include "image/grid_allocator.h"

#include <sys/mman.h>

namespace kav {

bool ReturnToKernelAsHugePages(void* start, std::size_t bytes) {
    // The huge pages are only advice: where the kernel has none the grid uses small ones, as
    // it does for the last part of a huge page, which would hold memory the grid never uses.
    constexpr std::size_t kHugePage = std::size_t(2) << 20;
    (void)madvise(start, bytes & ~(kHugePage - 1), MADV_HUGEPAGE);
    // Private anonymous memory (all that operator new hands out) reads as zeros once dropped.
    if (madvise(start, bytes, MADV_DONTNEED) != 0) return false;
#if defined(MADV_POPULATE_WRITE)
    // The small pages of the last part mapped at once: one fault each was 8 ms of a 50 ms
    // conversion (a reader writes every pixel anyway). Only advice as well, on older kernels.
    const std::size_t huge = bytes & ~(kHugePage - 1);
    (void)madvise(static_cast<char*>(start) + huge, bytes - huge, MADV_POPULATE_WRITE);
#endif
    return true;
}

}  // namespace kav
