#pragma once
// The pictures the comparison window opens itself, read on a worker thread. Every kind of
// picture file goes through ReadPictureFile, the one place that knows them.
#include <string>
#include <vector>

#include "image/image.h"

namespace kav::gui {

struct PictureFile {
    sImage picture;
    bool read = false;                // the picture is there to compare
    std::vector<std::string> errors;  // the reader's messages (French), to show afterwards
};

// Reads path by its extension (.bmp, .jkav, .pkav, .rkav). Shows nothing itself.
PictureFile ReadPictureFile(const std::string& path);

}  // namespace kav::gui
