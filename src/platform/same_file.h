#pragma once
// Whether an output would be written over an input: two paths that name one file, however they
// are spelt (relative or absolute, through symbolic links, or hard links to one file).
#include <string>

namespace kav::platform {

// True when both paths exist and are the same file (same device and inode once every link is
// followed). A path that does not exist yet names no existing file, so it is never the same.
bool SameFile(const std::string& a, const std::string& b);

}  // namespace kav::platform
