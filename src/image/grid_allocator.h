#pragma once
// The allocator of picture grids. A grid of a few megabytes is placed on 2 MiB boundaries and
// offered to the kernel for huge pages: a 2560x1600 picture then costs eight page faults
// instead of four thousand, which was a quarter of a whole conversion's time. Its memory is
// handed back to the kernel before use, which gives it back as zeros, so that it needs no
// clearing pass either. Blocks still come from operator new, so whatever watches allocations
// sees them.
//
// Every block comes zeroed and a new element is left as it is (zero): only for containers that
// are never grown in place over elements they destroyed (PixGrid builds a new one to resize).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

namespace kav {

// Gives the pages of [start, start + bytes) (start on a huge page) back to the kernel, which
// maps zero pages there at the next touch, huge ones where it can. False when that failed: the
// range is then as it was.
bool ReturnToKernelAsHugePages(void* start, std::size_t bytes);

template <typename T>
class GridAllocator {
  public:
    using value_type = T;

    GridAllocator() = default;
    template <typename U>
    GridAllocator(const GridAllocator<U>&) {}

    T* allocate(std::size_t n) {
        if (n > kMaxCount) throw std::bad_array_new_length();
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kHugeFrom) {
            void* block = ::operator new(bytes);
            std::memset(block, 0, bytes);
            return static_cast<T*>(block);
        }
        // Whole huge pages, room for the alignment and, just below the aligned start, the
        // block's own address.
        const std::size_t whole = (bytes + kHugePage - 1) & ~(kHugePage - 1);
        auto* raw = static_cast<std::byte*>(::operator new(whole + kHugePage));
        const auto at = (reinterpret_cast<std::uintptr_t>(raw) + sizeof(void*) + kHugePage - 1) &
                        ~std::uintptr_t(kHugePage - 1);
        auto* aligned = reinterpret_cast<std::byte*>(at);
        reinterpret_cast<void**>(aligned)[-1] = raw;
        if (!ReturnToKernelAsHugePages(aligned, bytes)) std::memset(aligned, 0, bytes);
        return reinterpret_cast<T*>(aligned);
    }

    void deallocate(T* p, std::size_t n) noexcept {
        if (n * sizeof(T) < kHugeFrom) {
            ::operator delete(p);
            return;
        }
        ::operator delete(reinterpret_cast<void**>(p)[-1]);
    }

    // A new element is the zero its block came with; copies are made as usual.
    template <typename U>
    void construct(U*) noexcept {}
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    friend bool operator==(const GridAllocator&, const GridAllocator&) { return true; }

  private:
    static constexpr std::size_t kHugePage = std::size_t(2) << 20;
    static constexpr std::size_t kHugeFrom = std::size_t(4) << 20;
    static constexpr std::size_t kMaxCount = (~std::size_t(0) - 2 * kHugePage) / sizeof(T);
};

}  // namespace kav
