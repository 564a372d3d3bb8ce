/*
 * Compacts unread bytes to the buffer's front, then reads until full; a zero-byte read sets
 * ended_, and later fills never read again.
 */
#include "platform/read_window.h"

#include <cstring>

namespace kav::platform {

void ReadWindow::Fill() {
    std::memmove(buffer_.data(), buffer_.data() + start_, end_ - start_);
    end_ -= start_;
    start_ = 0;
    while (!ended_ && end_ < buffer_.size()) {
        const std::size_t got = file_.Read(std::span(buffer_).subspan(end_));
        if (got == 0) ended_ = true;
        end_ += got;
    }
}

}  // namespace kav::platform
