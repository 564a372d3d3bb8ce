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
    std::vector<std::string> errors;  // what went wrong (French), to show afterwards
};

// Reads path: the workbench's own kinds (.bmp, .jkav, .pkav, .rkav) with their codecs' readers,
// a bitmap those do not handle and every other picture format with the general reader. With
// byContents, a name of no known kind goes to the general reader too, which tells a picture by
// its contents (the files of a folder). Shows nothing itself; any thread.
PictureFile ReadPictureFile(const std::string& path, bool byContents = false);

// The open dialog's filter: every readable picture first, then each kind.
std::string PictureFileFilter();

}  // namespace kav::gui
