#pragma once
// The run-length encoders and decoders of the RKAV format (see trle.h for the packets).
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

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

// The same coding into memory, for whole-file saves: Packets gets the packets of every line
// (Vertical: columns), exactly the bytes RLEHorz or RLEVert would write, with the same progress
// reports. Refused (Unsupported, no message) for sizes the grid does not hold. The coding stops
// after the line that takes the packets past Limit bytes (no report of 100 then), so that a
// result too large to store costs no more memory than Limit and one line.
Status RLEToMemory(const PixGrid& Grid, std::int32_t H, std::int32_t W, bool Vertical,
                   std::uint8_t K, std::size_t Limit, std::vector<std::uint8_t>& Packets,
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

// The same decoding of packets held in memory, standing for R's packet file (R's TempName is
// not used): Vertical selects ELRVert's order. Gives what ELRHorz or ELRVert gives for a packet
// file of these bytes.
Status ELRFromMemory(const TRLE& R, std::span<const std::uint8_t> Packets, bool Vertical,
                     PixGrid& Grid, const ProgressProc& Progress = {});

}  // namespace kav
