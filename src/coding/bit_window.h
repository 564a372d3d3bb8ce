#pragma once
// A code stream read from a file through a window of it: Prepare() refills the window when
// fewer than `reserve` bytes are left ahead of the reading position, so that whatever the
// caller reads next (a coded piece, a pixel) lies in memory. Past the end of the file the
// stream reads as zeros.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>

#include "coding/bitstream.h"
#include "platform/read_window.h"

namespace kav {

class BitWindow {
  public:
    // Reads from the file's current position through a window of capacity bytes (> reserve).
    BitWindow(platform::InputFile& file, std::size_t capacity, std::size_t reserve)
        : window_(std::in_place, file, capacity), reserve_(reserve) {
        Refill();
    }
    // A stream held whole in memory.
    explicit BitWindow(std::span<const std::uint8_t> bytes) : reader_(bytes) {}

    // The reader, with at least `reserve` bytes ahead of it whenever the file has them.
    BitReader& Prepare() {
        if (reader_.Position() > refillAt_) Refill();
        return reader_;
    }
    // The reader as it stands (between two Prepare calls).
    BitReader& Reader() { return reader_; }
    // True once a bit past the end of the stream has been read (as a zero).
    bool ReadPastEnd() const { return reader_.PastEnd(); }

  private:
    void Refill();

    std::optional<platform::ReadWindow> window_;  // none for a stream held in memory
    std::size_t reserve_ = 0;
    BitReader reader_;  // over the window's bytes, from its first unread byte
    // The last position with `reserve` bytes ahead; the largest value once the file has ended.
    std::uint64_t refillAt_ = std::numeric_limits<std::uint64_t>::max();
};

}  // namespace kav
