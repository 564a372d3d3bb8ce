#pragma once
// The kinds of file the system reads and writes, told apart by their extension (in any letter
// case), with the routines that read and write each as a picture. The converter and `kav`
// both go through this table.
#include <cstdint>
#include <span>
#include <string>

#include "image/image.h"
#include "image/status.h"

namespace kav {

enum class FileKind { Bitmap, Jkav, Pkav, Rkav, Wkav };

// What the writers of some kinds take besides the picture.
struct PictureWriteOptions {
    std::uint8_t quality =
        80;                 // JKAV: 1..100 (above 100 stored as 100), or 0 for the default tables
    bool vertical = false;  // RKAV: code columns instead of rows
    std::uint8_t threshold = 2;  // RKAV: repeat threshold K, 1..9
};

using PictureReader = Status (*)(const std::string& path, sImage& image,
                                 const ProgressProc& progress, sFichier* info);
using PictureWriter = Status (*)(const std::string& path, const sImage& image,
                                 const PictureWriteOptions& options, const ProgressProc& progress);

struct FileType {
    FileKind kind;
    const char* extension;  // lower-case, with its dot (".bmp"); a save appends it
    PictureReader read;     // null for a file that is not a picture (WKAV)
    PictureWriter write;    // null likewise
};

// Every kind, in the order of the converter's save filter: bitmap, JKAV, PKAV, RKAV, WKAV.
std::span<const FileType> FileTypes();
// The kind of path by its extension; null for any other extension.
const FileType* FindFileType(const std::string& path);

}  // namespace kav
