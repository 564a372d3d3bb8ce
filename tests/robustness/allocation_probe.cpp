// Replaces the global operator new of the robustness tests so that a test can tell the
// largest block a reader asked for. Every form goes through malloc/free, so the sanitizers
// still see every block.
#include <cstdlib>
#include <new>

#include "robustness_support.h"

namespace {
thread_local bool armed = false;
thread_local std::size_t largest = 0;

void* Allocate(std::size_t size) {
    if (armed && size > largest) largest = size;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace kav::test {

AllocationProbe::AllocationProbe() {
    armed = true;
    largest = 0;
}
AllocationProbe::~AllocationProbe() {
    armed = false;
}
std::size_t AllocationProbe::Largest() const {
    return largest;
}

}  // namespace kav::test
