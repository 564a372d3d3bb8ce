/*
 * Measures the mean squared error between two images of equal size, summing squared channel
 * differences row by row and dividing by three samples per pixel.
 */
#include "image/compare.h"

#include "image/rounding.h"

namespace kav {

std::int32_t CompareImages(const sImage& A, const sImage& B) {
    if (A.Width != B.Width || A.Height != B.Height) return -1;
    // Counted in 64 bits, since each pixel adds up to 3 * 255 * 255 = 195075 to sum.
    const std::int64_t samples = std::int64_t(A.Width) * A.Height * 3;
    if (samples == 0) return 0;
    std::int64_t sum = 0;
    for (std::int32_t y = 0; y < A.Height; ++y) {
        const auto a = A.Pixels.Row(y);
        const auto b = B.Pixels.Row(y);
        for (std::int32_t x = 0; x < A.Width; ++x) {
            const int dr = GetRValue(a[x]) - GetRValue(b[x]);
            const int dg = GetGValue(a[x]) - GetGValue(b[x]);
            const int db = GetBValue(a[x]) - GetBValue(b[x]);
            sum += dr * dr + dg * dg + db * db;
        }
    }
    return std::int32_t(RoundHalfEven(double(sum) / double(samples)));
}

}  // namespace kav
