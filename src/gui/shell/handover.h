#pragma once
// What the converter hands to the RLE and LZW windows: RKAV and WKAV files are opened, and
// bitmaps saved as RKAV or files saved as WKAV, by those windows.
#include <string>

#include "gui/converter/converter_window.h"
#include "gui/rle/rle_windows.h"

namespace kav::gui {

class LzwWindow;

// "&Ouvrir" of a .rkav file: RLE window to the front, the RKAV decompression window reads the
// file and decompresses it.
void OpenRkavInRle(const RleWindows& rle, const std::string& path);
// Save as RKAV: the RLE window loads the bitmap without its dialog and compresses it, its
// results window proposing the request's target as the RKAV name.
void CompressToRkav(const RleWindows& rle, const RkavSaveRequest& request);
// "&Ouvrir" of a .wkav file: the LZW window to the front, ready to restore the file beside it.
void OpenWkavInLzw(LzwWindow& lzw, const std::string& path);
// Save as WKAV: the LZW window gets the source and the target and says it is ready.
void CompressToWkav(LzwWindow& lzw, const std::string& source, const std::string& target);

}  // namespace kav::gui
