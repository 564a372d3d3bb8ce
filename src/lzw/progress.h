#pragma once
// How a caller follows an LZW run while it goes on. Every callable may be empty: the run's
// result and its errors come back as values all the same (see wkav.h and error_log.h), so the
// command line and the tests need none of them.
#include <functional>
#include <string>

#include "image/image.h"

namespace kav::lzw {

using LzwTextProc = std::function<void(const std::string&)>;

struct LzwProgress {
    // The share of the input done, 0 to 100, after each packet of a run that shows progress.
    ProgressProc Progress;
    // One line of the run's log (each packet, each widening of the codes, each reset of the
    // table), in a run that shows messages.
    LzwTextProc Line;
    // A decoding error, the first time the run meets its text (its repeats are only counted).
    LzwTextProc Error;
};

}  // namespace kav::lzw
