#pragma once
// The pictures `kav convert`, `kav info`, `kav compare` and `kav bench` read and write: the
// system's own kinds (formats/file_types.h) through their routines, and the others through the
// general picture reader and writer.
#include <string>
#include <vector>

#include "formats/file_types.h"
#include "image/image.h"
#include "image/image_info.h"
#include "image/status.h"

namespace kav::cli {

enum class PictureRoute {
    None,     // no picture kav reads (or writes) by that name
    Own,      // one of the system's kinds, by its own routine
    General,  // the general reader or writer
};

// How path is read: by its extension, or always through the general reader with `import`.
PictureRoute InputRoute(const std::string& path, bool import = false);
// How path is written.
PictureRoute OutputRoute(const std::string& path);

// Reads a picture by its route: that reader's status (Unsupported with no text for None).
Status ReadPicture(const std::string& path, sImage& image, sFichier* info = nullptr,
                   bool import = false);
// Writes a picture by its route: that writer's status.
Status WritePicture(const std::string& path, const sImage& image,
                    const PictureWriteOptions& options);
// True when a conversion of in to out goes from an RKAV file's packets straight into a bitmap's
// rows (ConvertRKAVToBitmap), never holding the picture.
bool ConvertsRkavToBitmap(const std::string& in, const std::string& out, bool import = false);
// True when a conversion of in to out may code a 24-bit bitmap's stored rows straight into an
// RKAV file (SaveRKAVStoredRows), never holding the picture; other bitmaps go the usual way.
bool ConvertsBitmapToRkav(const std::string& in, const std::string& out, bool import = false);
// The rows of `kav info` for a picture file.
Status DescribePicture(const std::string& path, std::vector<InfoRow>& rows, bool import = false);

// Prints why path could not be read (as Fail does) and, for a bitmap that the bitmap reader
// refused but the general reader reads, the line that says so; returns kFailure.
int FailRead(const Status& refusal, const std::string& path);

}  // namespace kav::cli
