/*
 * Refill drops the bytes the reader has fully passed, tops the window up from the file, and
 * restarts the reader over the new bytes at the same bit within its byte.
 */
#include "coding/bit_window.h"

#include <algorithm>

namespace kav {

void BitWindow::Refill() {
    const std::uint64_t position = reader_.Position();
    window_->Skip(std::min<std::size_t>(std::size_t(position / 8), window_->Available()));
    window_->Fill();
    reader_ = BitReader(window_->Bytes());
    reader_.SetPosition(position % 8);
    refillAt_ = window_->Ended() ? std::numeric_limits<std::uint64_t>::max()
                                 : std::uint64_t(window_->Available() - reserve_) * 8;
}

}  // namespace kav
