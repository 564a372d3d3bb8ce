#pragma once
// RKAV files as whole pictures, for the converter and the `kav` command: read into an sImage,
// written from one, and described for the information table.
#include <cstdint>
#include <string>
#include <vector>

#include "image/image.h"
#include "image/image_info.h"
#include "rle/trle.h"

namespace kav {

// Reads an RKAV file and decodes it by its direction into Image (NbColors 16777216, the 24-bit
// colours of the packets; BitsPerPixel untouched). False after a message when the file is
// refused or its direction is neither 1 nor 2; packets that end before the picture is complete
// leave the rest black and still count as read, as for a bitmap that ends early. FileInfo gets
// the name, "Image RKAV (compressée RLE)", the file's size and the direction as an extra row.
bool LoadRKAV(const std::string& FileName, sImage& Image, const ProgressProc& Progress = {},
              sFichier* FileInfo = nullptr);

// Codes Image row by row (or column by column when Vertical) with repeat threshold K and
// writes it as an RKAV file. False after a message when it could not be written.
bool SaveRKAV(const std::string& FileName, const sImage& Image, bool Vertical, std::uint8_t K,
              const ProgressProc& Progress = {});

// The information rows of an RKAV file, from its record alone (no decoding): name, format,
// width, height, size (DataSize + 12), colours ("24 bits") and direction. False after
// MakeTRLE's message when the file is refused.
bool DescribeRKAV(const std::string& FileName, std::vector<InfoRow>& Rows);

}  // namespace kav
