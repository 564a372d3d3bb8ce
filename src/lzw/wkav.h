#pragma once
// The WKAV file format and its two file coders.
//
// Layout (little-endian):
//   offset 0  "WKAV"
//   offset 4  dictionary size, unsigned 16-bit: 1024, 2048, 4096 or 8192
//   offset 6  two reserved bytes, written as zero, never read
//   offset 8  the LZW code stream (see stream_coder.h), its last byte completed with zero bits
// No length, checksum or packet boundary is stored: a file compressed with one packet size
// decompresses with any other.
#include <chrono>
#include <cstdint>
#include <string>

#include "image/status.h"
#include "lzw/error_log.h"
#include "lzw/progress.h"

namespace kav::lzw {

using LzwClock = std::chrono::steady_clock;

inline constexpr std::int32_t kMaxPacketSize = 8192;
inline constexpr std::int32_t kDefaultPacketSize = 4096;
inline constexpr std::int32_t kDefaultDictionarySize = 4096;
inline constexpr std::size_t kHeaderSize = 8;

// The options of one run, as the caller fills them. What a window shows of the input (its size,
// its kind) is the window's own; what the run measured comes back in an LzwResult.
struct CDCType {
    bool Compress = true;                          // COMPRESSION (true) or DÉCOMPRESSION mode
    std::int32_t PacketSize = kDefaultPacketSize;  // bytes read per packet, 1 to 8192
    bool ShowProgress = false;                     // report the progress after each packet
    bool ShowMessages = false;                     // log the packets, widenings and resets
    std::string InputName;
    std::string OutputName;
    std::int32_t DictionarySize = kDefaultDictionarySize;  // 1024, 2048, 4096 or 8192
};

// What one run measured.
struct LzwResult {
    LzwClock::time_point StartTime{};  // after the header; EndTime equals it after a refusal
    LzwClock::time_point EndTime{};
    std::int64_t InputSize = 0;   // bytes of the input file, header included
    std::int64_t OutputSize = 0;  // bytes coded (the code stream alone) or restored
    std::int32_t Gain = 0;        // in percent, as each coder computes it; 0 after a refusal
    std::int32_t Widenings = 0;   // of the code width
    std::int32_t Resets = 0;      // of the table
};

// What a run gives back.
struct LzwOutcome {
    // Ok; a refusal (bad options, an input that is not a WKAV file or cannot be read, an output
    // that cannot be written) with its message; or Damaged, without a text, when the code stream
    // met the errors below.
    Status status;
    LzwResult result;
    LzwErrors errors;  // the code stream's errors, each text once with its count
};

// Compresses input into a WKAV file at output (replaced only once complete). result.Gain is the
// gain in percent, (input size - coded bytes) * 100 / input size truncated, 0 for an empty
// input. A refusal leaves no output, a run of no time and a gain of 0.
LzwOutcome CompressFile(const std::string& input, const std::string& output, const CDCType& options,
                        const LzwProgress& progress = {});

// Restores the file held by the WKAV file input into output. result.Gain is the growth in
// percent, (restored bytes - WKAV file size) * 100 / WKAV file size truncated. A file that does
// not start with "WKAV" is refused with "Ceci n'est pas un fichier WKAV valide." like any
// refusal. Errors in the code stream do not stop the run: the output is written as far as the
// stream goes, and the status is Damaged.
LzwOutcome DecompressFile(const std::string& input, const std::string& output,
                          const CDCType& options, const LzwProgress& progress = {});

// EndTime - StartTime in whole milliseconds.
std::int64_t ElapsedMilliseconds(const LzwResult& result);

bool ValidPacketSize(std::int64_t size);
bool ValidDictionarySize(std::int64_t size);

}  // namespace kav::lzw
