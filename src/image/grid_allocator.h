#pragma once
// The allocator of picture grids. A grid of a few megabytes is placed on 2 MiB boundaries and
// offered to the kernel for huge pages: a 2560x1600 picture then costs eight page faults
// instead of four thousand, which was a quarter of a whole conversion's time. Blocks still
// come from operator new, so whatever watches allocations sees them.
#include <cstddef>
#include <cstdint>
#include <new>

namespace kav {

// The one system call behind it (madvise), kept out of this header.
void AdviseHugePages(void* start, std::size_t bytes);

template <typename T>
class GridAllocator {
  public:
    using value_type = T;

    GridAllocator() = default;
    template <typename U>
    GridAllocator(const GridAllocator<U>&) {}

    T* allocate(std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (n > kMaxCount) throw std::bad_array_new_length();
        if (bytes < kHugeFrom) return static_cast<T*>(::operator new(bytes));
        // Whole huge pages, room for the alignment and, just below the aligned start, the
        // block's own address.
        const std::size_t whole = (bytes + kHugePage - 1) & ~(kHugePage - 1);
        auto* raw = static_cast<std::byte*>(::operator new(whole + kHugePage));
        const auto at = (reinterpret_cast<std::uintptr_t>(raw) + sizeof(void*) + kHugePage - 1) &
                        ~std::uintptr_t(kHugePage - 1);
        auto* aligned = reinterpret_cast<std::byte*>(at);
        reinterpret_cast<void**>(aligned)[-1] = raw;
        AdviseHugePages(aligned, whole);
        return reinterpret_cast<T*>(aligned);
    }

    void deallocate(T* p, std::size_t n) noexcept {
        if (n * sizeof(T) < kHugeFrom) {
            ::operator delete(p);
            return;
        }
        ::operator delete(reinterpret_cast<void**>(p)[-1]);
    }

    friend bool operator==(const GridAllocator&, const GridAllocator&) { return true; }

  private:
    static constexpr std::size_t kHugePage = std::size_t(2) << 20;
    static constexpr std::size_t kHugeFrom = std::size_t(4) << 20;
    static constexpr std::size_t kMaxCount = (~std::size_t(0) - 2 * kHugePage) / sizeof(T);
};

}  // namespace kav
