/*
 * Derives the name a save dialog proposes from the last opened file and completes a chosen name
 * with an extension; both work on plain strings and touch no file.
 */
#include "gui/common/file_names.h"

#include <algorithm>
#include <cctype>

#include "image/image.h"

namespace kav::gui {

std::string ProposedSaveName(const std::string& lastOpened) {
    std::string name = FileNameOnly(lastOpened);
    // rfind keeps any earlier dots: "photo.v2.bmp" becomes "photo.v2", a name without a dot is
    // returned whole, and ".bmp" alone becomes empty.
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

std::string WithExtension(const std::string& name, const std::string& extension) {
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        return s;
    };
    // Only the tail is compared, lowercased on both sides, so "a.BMP" with ".bmp" is kept as it is
    // while "a.bm" becomes "a.bm.bmp"; the size test keeps substr from starting before the name.
    if (name.size() >= extension.size() &&
        lower(name.substr(name.size() - extension.size())) == lower(extension))
        return name;
    return name + extension;
}

}  // namespace kav::gui
