#pragma once
// RKAV files as whole pictures, for the converter and the `kav` command: read into an sImage,
// written from one, and described for the information table.
#include <cstdint>
#include <string>
#include <vector>

#include "image/bitmap.h"
#include "image/image.h"
#include "image/image_info.h"
#include "rle/rle.h"
#include "rle/trle.h"

namespace kav {

// Reads an RKAV file and decodes it by its direction into Image (NbColors 16777216, the 24-bit
// colours of the packets; BitsPerPixel untouched). Refused with MakeTRLE's status, with "Le
// fichier n'a pas été compressé correctement" for a direction of 0, "Erreur dans la compression
// du fichier" for one above 2, or with the decoder's status; Image is then as it was. Packets that
// end before the picture is complete leave the rest black: Ok and Truncated(), as for a bitmap that
// ends early. FileInfo gets the name, "Image RKAV (compressée RLE)", the file's size and the
// direction as an extra row.
Status LoadRKAV(const std::string& FileName, sImage& Image, const ProgressProc& Progress = {},
                sFichier* FileInfo = nullptr);

// Codes Image row by row (or column by column when Vertical) with repeat threshold K and
// writes it as an RKAV file: the encoder's status, then TRLEToFile's.
Status SaveRKAV(const std::string& FileName, const sImage& Image, bool Vertical, std::uint8_t K,
                const ProgressProc& Progress = {});

// A bitmap file coded into an RKAV file without the picture in between, for the bitmaps that
// LoadBitmap reads whole at 24 bits per pixel: rows are coded from the file's stored rows a band
// at a time, columns from its stored rows read whole. `coded` is false, with nothing written,
// for any other bitmap (LoadBitmap then reads it or says why not). Otherwise `written` is the
// status SaveRKAV gives for the picture, and the file the one it writes; should the bitmap end
// early after all (it changed while it was read), `read` is LoadBitmap's refusal of a damaged
// file and nothing is written.
struct BitmapToRkav {
    bool coded = false;
    Status read;
    Status written;
};
BitmapToRkav ConvertBitmapToRKAV(const std::string& In, const std::string& Out, bool Vertical,
                                 std::uint8_t K);

// Its packets, handed to Put as RLEToSink hands them: Put's refusal (Unsupported), or
// LoadBitmap's refusal of a damaged file when In is not, or no longer, such a bitmap.
Status CodeBitmapRows(const std::string& In, bool Vertical, std::uint8_t K, const PacketSink& Put);

// An RKAV file converted to a 24-bit bitmap without the picture in between: the packets are
// decoded straight into the bitmap's rows. `read` is what LoadRKAV gives (no progress, no file
// information; for a picture too large for a bitmap the packets are not decoded and `read` is
// Ok), `written` what SaveBitmap then gives (Ok when nothing was written because `read`
// refused); the file is byte for byte the one SaveBitmap writes of LoadRKAV's picture.
struct RkavToBitmap {
    Status read;
    Status written;
};
RkavToBitmap ConvertRKAVToBitmap(const std::string& In, const std::string& Out);

// The information rows of an RKAV file, from its record alone (no decoding): name, format,
// width, height, size (DataSize + 12), colours ("24 bits") and direction. Refused as LoadRKAV
// refuses the record.
Status DescribeRKAV(const std::string& FileName, std::vector<InfoRow>& Rows);

}  // namespace kav
