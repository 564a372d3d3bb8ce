/*
 * Two paths are compared by the device and inode that stat reports after following links, so a
 * missing or unreadable path never matches.
 */
#include "platform/same_file.h"

#include <sys/stat.h>

namespace kav::platform {

bool SameFile(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    struct stat first {};
    struct stat second {};
    if (::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0) return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace kav::platform
