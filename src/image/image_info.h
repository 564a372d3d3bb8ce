#pragma once
// The rows of the image information table: six fixed rows, then up to two extra rows that a
// codec's reader left in the description. The extra labels are emptied once listed, so they
// appear only in the first display after a load.
#include <string>
#include <utility>
#include <vector>

#include "image/image.h"

namespace kav {

struct InfoRow {
    std::string Label;  // as shown in the first column, e.g. "  Nom"
    std::string Value;  // as shown in the second column, e.g. " photo.bmp"
};

std::vector<InfoRow> ImageInfoRows(const sImage& Image, sFichier& FileInfo);

}  // namespace kav
