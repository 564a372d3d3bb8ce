#pragma once
// The kind of input the LZW window names beside its size, from the upper-cased extension.
#include <string>

namespace kav::gui {

std::string FileKindOf(const std::string& path);

}  // namespace kav::gui
