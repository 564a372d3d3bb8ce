#pragma once
// Vector code is compiled where the target has SSE2, unless the build asks for the plain paths
// alone (cmake -DKAV_SCALAR=ON), so that the plain paths stay built and tested everywhere.
#if defined(__SSE2__) && !defined(KAV_SCALAR)
#define KAV_USE_SSE2 1
#endif

#if defined(KAV_USE_SSE2)
namespace kav {
// Whether the processor runs AVX2: the vector paths compiled for it (with a target attribute,
// never for the whole program) are chosen from this once, at their first use.
inline bool HasAvx2() {
    static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
    return has;
}
}  // namespace kav
#endif
