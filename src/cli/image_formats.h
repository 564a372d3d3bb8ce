#pragma once
// The pictures `kav convert`, `kav info` and `kav compare` read and write: the file kinds of
// formats/file_types.h that are pictures.
#include <string>
#include <vector>

#include "formats/file_types.h"
#include "image/image.h"
#include "image/image_info.h"
#include "image/status.h"

namespace kav::cli {

// The picture kind of path; null when its extension names no picture kind.
const FileType* PictureType(const std::string& path);

// Reads a picture with the reader of its kind: that reader's status.
Status ReadPicture(const std::string& path, sImage& image, sFichier* info = nullptr);
// Writes a picture with the writer of its kind: that writer's status.
Status WritePicture(const std::string& path, const sImage& image,
                    const PictureWriteOptions& options);
// The rows of `kav info` for a file of any picture kind.
Status DescribePicture(const std::string& path, std::vector<InfoRow>& rows);

}  // namespace kav::cli
