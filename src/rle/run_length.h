#pragma once
// The length of the run of equal pixels that starts a stretch of a line: the encoder's inner
// loop. Four pixels are compared at once where the target has SSE2; the plain loop is always
// built (RunLengthPlain) and the tests hold the two equal.
#include <cstdint>

#include "image/colour.h"
#include "image/simd.h"

#ifdef KAV_USE_SSE2
#include <emmintrin.h>
#endif

namespace kav::rle {

// Pixels from p[pos] on equal to p[pos] (at least 1), none at or past n; pos < n.
inline std::int32_t RunLengthPlain(const TColor* p, std::int32_t pos, std::int32_t n) {
    const TColor colour = p[pos];
    std::int32_t d = 1;
    while (pos + d < n && p[pos + d] == colour) ++d;  // d < n - pos
    return d;
}

inline std::int32_t RunLength(const TColor* p, std::int32_t pos, std::int32_t n) {
#ifdef KAV_USE_SSE2
    // Most runs in pictures with text are one or two pixels: look at the next pixel first.
    if (pos + 1 >= n || p[pos + 1] != p[pos]) return 1;
    const __m128i colour = _mm_set1_epi32(std::int32_t(p[pos]));
    std::int32_t d = 2;
    for (; pos + d + 4 <= n; d += 4) {  // d < n - pos - 3
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + pos + d));
        const int equal = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(four, colour)));
        if (equal != 0xF) return d + __builtin_ctz(~unsigned(equal));
    }
    while (pos + d < n && p[pos + d] == p[pos]) ++d;  // at most 3 more
    return d;
#else
    return RunLengthPlain(p, pos, n);
#endif
}

}  // namespace kav::rle
