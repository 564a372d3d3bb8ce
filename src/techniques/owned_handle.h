#pragma once
// A C library's object, freed by that library's own function when its owner goes.
namespace kav::techniques {

template <typename T, void (*Free)(T*)>
struct OwnedHandle {
    explicit OwnedHandle(T* p) : ptr(p) {}
    ~OwnedHandle() {
        if (ptr) Free(ptr);
    }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    T* operator->() const { return ptr; }
    T* ptr;  // null when the library could not make it
};

}  // namespace kav::techniques
