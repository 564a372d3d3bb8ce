#pragma once
// JKAV: the lossy JPEG-style codec.
#include <cstdint>
#include <string>

#include "image/image.h"

namespace kav {

// Writes Image as a JKAV file at Quality 1..100 (above 100 used as 100), or with the default
// tables for 0. False (and a message) when nothing could be written.
bool SaveJKAV(const std::string& FileName, const sImage& Image, std::uint8_t Quality,
              const ProgressProc& Progress = {});

// Reads a JKAV file into Image; failures are shown through the message sink.
bool LoadJKAV(const std::string& FileName, sImage& Image, const ProgressProc& Progress = {},
              sFichier* FileInfo = nullptr);

}  // namespace kav
