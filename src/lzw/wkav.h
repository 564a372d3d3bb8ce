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

#include "lzw/observer.h"

namespace kav::lzw {

using LzwClock = std::chrono::steady_clock;

inline constexpr std::int32_t kMaxPacketSize = 8192;
inline constexpr std::int32_t kDefaultPacketSize = 4096;
inline constexpr std::int32_t kDefaultDictionarySize = 4096;
inline constexpr std::size_t kHeaderSize = 8;

// The options and results of one run: the window fills the options, the file coders set
// StartTime and EndTime, the window keeps the rest for its display.
struct CDCType {
    bool Compress = true;                          // COMPRESSION (true) or DÉCOMPRESSION mode
    std::int32_t PacketSize = kDefaultPacketSize;  // bytes read per packet, 1 to 8192
    bool ShowProgress = false;                     // move the progress bar after each packet
    bool ShowMessages = false;                     // list the packets, widenings and resets
    std::string InputName;
    std::string OutputName;
    std::int64_t InputSize = 0;                            // for display
    std::string FileKind;                                  // for display (see FileKindOf)
    std::int32_t DictionarySize = kDefaultDictionarySize;  // 1024, 2048, 4096 or 8192
    LzwClock::time_point StartTime{};
    LzwClock::time_point EndTime{};
    std::int32_t Gain = 0;  // for display: the percentage the coder returned
};

// Compresses input into a WKAV file at output (replaced only once complete). Returns the gain
// in percent, (input size - coded bytes) * 100 / input size truncated, 0 for an empty input.
// Failures (bad options, unreadable input, output that cannot be written) show an error box,
// leave no output and return 0.
std::int32_t CompressFile(const std::string& input, const std::string& output, CDCType& options,
                          LzwObserver* observer = nullptr);

// Restores the file held by the WKAV file input into output. Returns the growth in percent,
// (restored bytes - WKAV file size) * 100 / WKAV file size truncated. A file that does not
// start with "WKAV" shows "Ceci n'est pas un fichier WKAV valide.", sets EndTime to StartTime,
// creates no output and returns 0. Errors in the code stream are shown (each text once, the
// repeats counted in a last box) and decoding goes on to the end.
std::int32_t DecompressFile(const std::string& input, const std::string& output, CDCType& options,
                            LzwObserver* observer = nullptr);

// EndTime - StartTime in whole milliseconds, as the window shows it.
std::int64_t ElapsedMilliseconds(const CDCType& options);

bool ValidPacketSize(std::int64_t size);
bool ValidDictionarySize(std::int64_t size);

// The kind of file the window shows for a path, from its upper-cased extension.
std::string FileKindOf(const std::string& path);

}  // namespace kav::lzw
