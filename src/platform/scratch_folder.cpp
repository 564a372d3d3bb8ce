#include "platform/scratch_folder.h"

#include <stdlib.h>

#include <filesystem>

#include "platform/temp_files.h"

namespace kav::platform {

ScratchFolder::ScratchFolder(const std::string& parent) {
    const std::string base = parent.empty() ? TempFolder() : parent;
    if (base.empty()) return;
    // mkdtemp makes the folder exclusively, mode 0700, under a name nobody could have chosen.
    std::string pattern = base + "/work-XXXXXX";
    if (mkdtemp(pattern.data())) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace kav::platform
