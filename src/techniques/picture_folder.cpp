#include "techniques/picture_folder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace kav::techniques {

std::vector<std::string> FolderFiles(const std::string& folder, std::string& error) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code code;
    fs::recursive_directory_iterator it(folder, code), end;
    for (; !code && it != end; it.increment(code))
        if (it->is_regular_file(code)) files.push_back(it->path().string());
    error = code ? code.message() : std::string();
    // Sorted, so that the order and the means do not depend on the file system.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace kav::techniques
