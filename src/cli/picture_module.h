#pragma once
// The general picture codec of `kav`, loaded on first use: the module kav-imageio.so links Qt,
// whose loading would otherwise cost every command several milliseconds. It is looked for
// beside the program (a build tree), then in the package's private library folder.
#include <string>

#include "imageio/picture_codec.h"

namespace kav::cli {

// The codec, loaded on the first call (safe from any thread); null when the module cannot be
// loaded, with why in problem (the French message of the general reader).
const KavPictureCodec* PictureModule(std::string* problem = nullptr);

// Makes the next first load take the module at path instead (for the tests).
void UsePictureModuleAt(std::string path);

}  // namespace kav::cli
