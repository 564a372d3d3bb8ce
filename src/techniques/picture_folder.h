#pragma once
// The files of a folder to measure one after the other, as `kav bench` and the comparison
// window's "Dossier…" take them.
#include <string>
#include <vector>

namespace kav::techniques {

// Every regular file inside folder, subfolders too, sorted by path. error is set (the system's
// reason) when the folder could not be listed whole; the files listed until then are returned.
std::vector<std::string> FolderFiles(const std::string& folder, std::string& error);

}  // namespace kav::techniques
