#pragma once
// How the JPEG workbenches read their pictures, on a worker thread: a .bmp through the codecs'
// bitmap reader, a picture of another format that the general reader knows through that one,
// and their open dialogs offering both.
#include <string>

#include "image/image.h"
#include "image/status.h"

namespace kav::gui {

// Reads path into image: with the general reader when it knows the extension and the file is
// not a .bmp, otherwise with LoadBitmap (which words the refusal of anything else).
Status ReadWorkbenchPicture(const std::string& path, sImage& image, const ProgressProc& progress);

// The picture to compare chosen by the upper-cased extension of its name: .BMP, .JKAV, .PKAV
// through their own readers, a general format through the general reader, anything else read
// as nothing (an empty picture).
sImage ReadComparedPicture(const std::string& path, const ProgressProc& progress);

// filter ("Desc|*.ext|...") followed by one entry listing the general reader's formats.
std::string WithGeneralFormats(const std::string& filter);

// Shows the box of a failed read from a worker, on the interface thread, while the busy state
// still lasts (the worker waits for the user to close it).
void ShowStatusFromWorker(const Status& status);

}  // namespace kav::gui
