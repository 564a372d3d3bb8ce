#pragma once
// A strip of columns of a 24-bit bitmap held as contiguous lines of their blue, green, red
// bytes, so that the column coder and decoder walk the bitmap's rows in order: each row's part
// of the strip (192 bytes) is read or written whole. Reaching each pixel of a column at its row
// would touch a cache line a pixel.
#include <cstdint>
#include <cstring>
#include <vector>

namespace kav::rle {

class BgrColumnStrip {
  public:
    static constexpr std::int32_t kColumns = 64;  // 440 kB for 2304 rows
    static constexpr std::int32_t kAhead = 8;     // rows fetched ahead of the one moved

    explicit BgrColumnStrip(std::int32_t height)
        : height_(height),
          lineBytes_(LineBytes(height)),
          bytes_(std::size_t(kColumns * lineBytes_)) {}

    // Line j's 3 * height bytes.
    std::uint8_t* Line(std::int32_t j) { return bytes_.data() + j * lineBytes_; }

    // The rows are given by their top row (the picture's first), each next row `stride` bytes
    // before it, as a bitmap stores them. Each pixel but a row's part's last is moved as four
    // bytes, one load and one store: the fourth byte is the next pixel's, moved after it.

    // Copies columns x0 .. x0 + count - 1 of the rows into lines 0 .. count - 1.
    void Gather(const std::uint8_t* top, std::int64_t stride, std::int32_t x0, std::int32_t count) {
        for (std::int32_t y = 0; y < height_; ++y) {
            const std::uint8_t* pixel = top - y * stride + 3 * std::int64_t(x0);
            if (y + kAhead < height_) FetchAhead(pixel - kAhead * stride, count, false);
            std::uint8_t* at = bytes_.data() + 3 * std::int64_t(y);
            std::int32_t j = 0;
            for (; j + 1 < count; ++j, pixel += 3, at += lineBytes_) std::memcpy(at, pixel, 4);
            std::memcpy(at, pixel, 3);
        }
    }

    // Copies lines 0 .. count - 1 into columns x0 .. x0 + count - 1 of the rows.
    void MoveInto(std::uint8_t* top, std::int64_t stride, std::int32_t x0,
                  std::int32_t count) const {
        for (std::int32_t y = 0; y < height_; ++y) {
            std::uint8_t* row = top - y * stride + 3 * std::int64_t(x0);
            if (y + kAhead < height_) FetchAhead(row - kAhead * stride, count, true);
            const std::uint8_t* pixel = bytes_.data() + 3 * std::int64_t(y);
            std::int32_t j = 0;
            for (; j + 1 < count; ++j, pixel += lineBytes_) std::memcpy(row + 3 * j, pixel, 4);
            std::memcpy(row + 3 * j, pixel, 3);
        }
    }

  private:
    // A line's 3 * height bytes and the byte past its last pixel (which that pixel's four bytes
    // reach), rounded up to an odd number of cache lines, so that the lines walked together
    // fall in different sets of the cache.
    static std::int64_t LineBytes(std::int32_t height) {
        return ((3 * std::int64_t(height) + 1 + 63) / 64 | 1) * 64;
    }

    // Asks for a row's part a few rows ahead before it is reached.
    static void FetchAhead(const std::uint8_t* part, std::int32_t count, bool forWriting) {
        for (std::int32_t b = 0; b < 3 * count; b += 64)
            forWriting ? __builtin_prefetch(part + b, 1) : __builtin_prefetch(part + b, 0);
    }

    std::int32_t height_;
    std::int64_t lineBytes_;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace kav::rle
