#pragma once
// RKAV: run-length coded 24-bit pictures. A compressed picture in memory is a TRLE record whose
// packets live in a temporary file; TRLEToFile and MakeTRLE move it to and from an RKAV file.
//
// RKAV file (little-endian): "RKAV", DataSize (3 bytes), Width (2), Height (2), Direction (1),
// then exactly DataSize bytes of packets. The packets code the lines one after the other (rows
// for Direction 1, columns for Direction 2), with no separator:
//   0, n, n pixels          literal packet of n pixels (1..255)
//   1, lo, hi, pixel        long run of lo + 256 * hi pixels
//   c, pixel (c >= 2)       short run of c pixels
// A pixel is 3 bytes: blue, green, red. A reader moves to the next line as soon as the pixels
// covered reach the line's length minus one, so no packet of a line may end on its
// second-to-last pixel.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "image/status.h"
#include "platform/binary_file.h"
#include "platform/temp_files.h"

namespace kav {

// An RKAV file or an encoder's result. Copies share the temporary file; it is removed when the
// last record naming it is destroyed or assigned over, or when the program ends.
struct TRLE {
    std::string TempName;        // full path of the packet file, exactly DataSize bytes
    std::int32_t DataSize = 0;   // bytes of packets; the RKAV file is 12 bytes longer
    std::int32_t Height = 0;     // rows
    std::int32_t Width = 0;      // columns
    std::int32_t ColorBits = 0;  // 24 (1 when a file's direction byte is not 1 or 2)
    std::uint8_t Direction = 0;  // 0: no valid data; 1: lines are rows; 2: lines are columns
    platform::TempFile Temp;     // keeps TempName alive; empty for a file made elsewhere
};

// Length of the RKAV header, and the most bytes of packets it can count (24 bits).
constexpr std::int32_t kRkavHeaderSize = 12;
// What the header can describe: 24 bits of packet bytes, 16 bits of each side.
constexpr std::int64_t kRkavMaxDataSize = 0xFFFFFF;
constexpr std::int32_t kRkavMaxSide = 0xFFFF;

// Writes R as an RKAV file, replacing FileName only once it is complete. Every refusal (R
// cannot be stored in the format, its packets cannot be read, the file cannot be written)
// carries "Erreur dans la sauvegardedu fichier RKAV", and nothing is written then.
Status TRLEToFile(const TRLE& R, const std::string& FileName);

// Writes an RKAV file as TRLEToFile writes a record, with the packets that Produce hands to the
// writer it is given, in order, instead of a record's packet file, and refuses alike (more
// packets than the header can count, kRkavMaxDataSize, stop the writer). A refusal of
// Produce's own comes first, as the coder's would before TRLEToFile's; nothing is written then.
using PacketWriter = std::function<bool(std::span<const std::uint8_t>)>;
using PacketProducer = std::function<Status(const PacketWriter&)>;
Status SaveRKAVPackets(const std::string& FileName, std::int32_t Width, std::int32_t Height,
                       std::uint8_t Direction, const PacketProducer& Produce);

// Reads an RKAV file into R, copying its packets into a new temporary file. On a refusal
// R.Direction is 0, the fields read so far keep their values and the status carries the
// "#MakeTRLE : ..." message (none when the temporary file cannot be made: CannotWrite).
Status MakeTRLE(const std::string& FileName, TRLE& R);

// Opens an RKAV file as MakeTRLE does and reads its header into R, leaving In at the first
// packet byte (R's TempName and Temp untouched), refused alike.
Status OpenRKAV(const std::string& FileName, platform::InputFile& In, TRLE& R);

}  // namespace kav
