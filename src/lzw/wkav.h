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
    std::int32_t Gain = 0;  // the percentage the file coder computed; 0 after a refusal
};

// Compresses input into a WKAV file at output (replaced only once complete). options.Gain
// becomes the gain in percent, (input size - coded bytes) * 100 / input size truncated, 0 for
// an empty input. A refusal (bad options, unreadable input, output that cannot be written)
// carries its message, leaves no output, sets EndTime to StartTime and Gain to 0.
Status CompressFile(const std::string& input, const std::string& output, CDCType& options,
                    LzwObserver* observer = nullptr);

// Restores the file held by the WKAV file input into output. options.Gain becomes the growth
// in percent, (restored bytes - WKAV file size) * 100 / WKAV file size truncated. A file that
// does not start with "WKAV" is refused with "Ceci n'est pas un fichier WKAV valide.": EndTime
// equal to StartTime, no output, Gain 0. Errors in the code stream go to the observer's
// ReportError as they come (each text once, the repeats summed up at the end) and decoding
// goes on to the end: the output is written and the status is Damaged, without a text.
Status DecompressFile(const std::string& input, const std::string& output, CDCType& options,
                      LzwObserver* observer = nullptr);

// EndTime - StartTime in whole milliseconds, as the window shows it.
std::int64_t ElapsedMilliseconds(const CDCType& options);

bool ValidPacketSize(std::int64_t size);
bool ValidDictionarySize(std::int64_t size);

// The kind of file the window shows for a path, from its upper-cased extension.
std::string FileKindOf(const std::string& path);

}  // namespace kav::lzw
