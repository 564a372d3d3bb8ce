#pragma once
// JKAV: the lossy JPEG-style codec.
#include <cstdint>
#include <string>

#include "image/image.h"
#include "image/status.h"

namespace kav {

// Writes Image as a JKAV file at Quality 1..100 (above 100 used as 100), or with the default
// tables for 0, replacing the file only once it is complete. Refuses an empty picture and one
// whose file would pass 2 GiB with a message of its own; a file that cannot be written is
// CannotWrite, without a message.
Status SaveJKAV(const std::string& FileName, const sImage& Image, std::uint8_t Quality,
                const ProgressProc& Progress = {});

// Reads a JKAV file into Image. A refusal carries "Ce n'est pas le bon type de fichier" (a file
// that cannot be opened or has another magic) or "Il s'est produit une erreur". A stream that
// ends early still gives a complete picture, decoded from zero bits: Ok and Truncated().
Status LoadJKAV(const std::string& FileName, sImage& Image, const ProgressProc& Progress = {},
                sFichier* FileInfo = nullptr);

}  // namespace kav
