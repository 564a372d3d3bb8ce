#include "image/bgr_pixels.h"

#ifdef KAV_USE_SSE2
#include <tmmintrin.h>
#endif

namespace kav {

void BgrToColoursPlain(const std::uint8_t* bgr, TColor* out, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i, bgr += 3) out[i] = RGB(bgr[2], bgr[1], bgr[0]);  // i < n
}

void ColoursToBgrPlain(const TColor* in, std::uint8_t* bgr, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i, bgr += 3) {  // i < n
        bgr[0] = GetBValue(in[i]);
        bgr[1] = GetGValue(in[i]);
        bgr[2] = GetRValue(in[i]);
    }
}

#ifdef KAV_USE_SSE2

bool HasSsse3() {
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}

// Sixteen bytes are loaded or stored for every four pixels (twelve bytes), so the vector loop
// stops while the last four bytes still belong to the row; the plain loop ends it.
__attribute__((target("ssse3"))) void BgrToColoursSsse3(const std::uint8_t* bgr, TColor* out,
                                                        std::size_t n) {
    const __m128i order = _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
    std::size_t i = 0;
    for (; 3 * i + 16 <= 3 * n; i += 4) {  // the sixteen bytes loaded lie within the 3n
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bgr + 3 * i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_shuffle_epi8(bytes, order));
    }
    BgrToColoursPlain(bgr + 3 * i, out + i, n - i);
}

__attribute__((target("ssse3"))) void ColoursToBgrSsse3(const TColor* in, std::uint8_t* bgr,
                                                        std::size_t n) {
    const __m128i order = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    std::size_t i = 0;
    for (; 3 * i + 16 <= 3 * n; i += 4) {  // the four bytes past a group are written again next
        const __m128i colours = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(bgr + 3 * i), _mm_shuffle_epi8(colours, order));
    }
    ColoursToBgrPlain(in + i, bgr + 3 * i, n - i);
}

#endif

void BgrToColours(const std::uint8_t* bgr, TColor* out, std::size_t n) {
#ifdef KAV_USE_SSE2
    if (HasSsse3()) return BgrToColoursSsse3(bgr, out, n);
#endif
    BgrToColoursPlain(bgr, out, n);
}

void ColoursToBgr(const TColor* in, std::uint8_t* bgr, std::size_t n) {
#ifdef KAV_USE_SSE2
    if (HasSsse3()) return ColoursToBgrSsse3(in, bgr, n);
#endif
    ColoursToBgrPlain(in, bgr, n);
}

}  // namespace kav
