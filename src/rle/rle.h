#pragma once
// The run-length encoders and decoders of the RKAV format (see trle.h for the packets).
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "image/bitmap.h"
#include "image/image.h"
#include "platform/binary_file.h"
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

// The same coding for whole-file saves, without the temporary file: Put gets the packets of
// each line in order (Vertical: columns), exactly the bytes RLEHorz or RLEVert would write, with
// the same progress reports. Refused (Unsupported, no message) for sizes the grid does not
// hold, and when Put refuses a line: the coding stops there, with no report of 100.
using PacketSink = std::function<bool(std::span<const std::uint8_t>)>;
Status RLEToSink(const PixGrid& Grid, std::int32_t H, std::int32_t W, bool Vertical, std::uint8_t K,
                 const PacketSink& Put, const ProgressProc& Progress = {});

// The same coding from the stored rows of a 24-bit bitmap instead of a grid (Rows: H rows of
// Stride bytes, bottom row first, each pixel blue, green, red), for conversions that never hold
// the picture: the packets RLEToSink gives for the picture those rows hold. No progress.
// Refused (Unsupported, no message) when Rows cannot hold the picture or Put refuses a line.
Status RLEStoredRowsToSink(std::span<const std::uint8_t> Rows, std::int64_t Stride, std::int32_t H,
                           std::int32_t W, bool Vertical, std::uint8_t K, const PacketSink& Put);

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

// The same decoding straight from an RKAV file that OpenRKAV has read R from (Packets at its
// first packet byte; R's TempName is not used): Vertical selects ELRVert's order. Gives what
// ELRHorz or ELRVert gives for a packet file of the same bytes.
Status ELRFromFile(const TRLE& R, platform::InputFile& Packets, bool Vertical, PixGrid& Grid,
                   const ProgressProc& Progress = {});

// The refusal of ELRFromFile and ELRToBitmapRows for a picture that the packets from Packets's
// reading position on cannot justify (the decoder's message for its direction); Ok otherwise.
Status ELRJustified(const TRLE& R, const platform::InputFile& Packets, bool Vertical);

// The same decoding into the pixel rows of a 24-bit bitmap instead of a grid, for conversions
// that never hold the picture: Band gets R.Height rows of Stride bytes (Stride >= 3 * R.Width)
// in bands, each as a bitmap stores it (bottom row first, each pixel blue, green, red; black
// where no packet reaches, zero padding): rows, the picture's rows first .. first + count - 1.
// Rows come in bands of about 256 kB from the top down; columns in one band of the whole
// picture. No progress. Refused as ELRFromFile refuses, before any band.
using BitmapBandSink =
    std::function<void(std::span<const std::uint8_t> rows, std::int32_t first, std::int32_t count)>;
Status ELRToBitmapRows(const TRLE& R, platform::InputFile& Packets, bool Vertical,
                       std::int64_t Stride, const BitmapBandSink& Band);

}  // namespace kav
