#pragma once
// The run-length encoders and decoders of the RKAV format (see trle.h for the packets).
#include <cstdint>

#include "image/image.h"
#include "rle/trle.h"

namespace kav {

// Code the first H rows and W columns of Grid into a new temporary file, row by row (RLEHorz,
// Direction 1) or column by column (RLEVert, Direction 2). K is the repeat threshold: a run of
// K or more equal pixels is coded as a run, shorter ones go into literal packets.
//
// On success R gets Height H, Width W, Direction, DataSize, ColorBits 24, TempName and Temp
// (the previous temporary file of R is released). On failure R.Direction is 0 and the other
// fields keep their values; the status carries the pass's message when the temporary file
// could not be created or written (none for sizes the grid does not hold).
//
// Progress gets line * 100 / lines before each line (only when that value changes) and 100 at
// the end.
Status RLEHorz(const PixGrid& Grid, TRLE& R, std::int32_t H, std::int32_t W, std::uint8_t K,
               const ProgressProc& Progress = {});
Status RLEVert(const PixGrid& Grid, TRLE& R, std::int32_t H, std::int32_t W, std::uint8_t K,
               const ProgressProc& Progress = {});

// Decode R's packet file into Grid (R.Width columns, R.Height rows, black where no packet
// reaches): ELRHorz for Direction 1, ELRVert for Direction 2 (neither looks at R.Direction).
// Progress gets 0 at the start and then, after each completed line, p = lines done * 100 /
// lines when p ends in 9 (each value once). Ok when every line was complete, Ok and
// Truncated() when the packets end early. Refused, with Grid empty, when the packet file
// cannot be opened (CannotOpen, no message) or does not justify the picture's size (the
// decoder's message). Never writes outside the grid or loops forever, whatever the packets
// hold.
Status ELRHorz(const TRLE& R, PixGrid& Grid, const ProgressProc& Progress = {});
Status ELRVert(const TRLE& R, PixGrid& Grid, const ProgressProc& Progress = {});

}  // namespace kav
