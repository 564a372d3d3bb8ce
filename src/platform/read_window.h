#pragma once
// Buffered reading of a file with a look-ahead: the bytes from the reading position on are
// held in memory, as many as the caller needs whenever the file still has them.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/binary_file.h"

namespace kav::platform {

class ReadWindow {
  public:
    // Reads from the file's current position, capacity bytes at a time at most.
    ReadWindow(InputFile& file, std::size_t capacity) : file_(file), buffer_(capacity) {}

    // Makes n bytes (n <= capacity) available at Data(); false when the file ends first
    // (Available() then tells how many there are).
    bool Need(std::size_t n) {
        if (end_ - start_ >= n) return true;
        Fill();
        return end_ - start_ >= n;
    }
    // Moves the unread bytes to the front and reads until the window is full or the file ends.
    void Fill();

    const std::uint8_t* Data() const { return buffer_.data() + start_; }
    std::size_t Available() const { return end_ - start_; }
    std::span<const std::uint8_t> Bytes() const { return {Data(), Available()}; }
    // Moves the reading position n bytes on (n <= Available()).
    void Skip(std::size_t n) { start_ += n; }
    // True once a read found the end of the file: no byte will come after the ones held.
    bool Ended() const { return ended_; }

  private:
    InputFile& file_;
    std::vector<std::uint8_t> buffer_;
    std::size_t start_ = 0;  // first unread byte
    std::size_t end_ = 0;    // one past the last byte read; start_ <= end_ <= buffer_.size()
    bool ended_ = false;
};

}  // namespace kav::platform
