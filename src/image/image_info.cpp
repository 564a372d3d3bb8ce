/*
 * Builds the information table from the image and the file description, each value behind one
 * space. It consumes the description's extra labels, which is why FileInfo is taken by non-const
 * reference.
 */
#include "image/image_info.h"

#include "image/messages.h"

namespace kav {
namespace {

// A value cell: the text behind one space.
std::string Cell(const std::string& text) {
    std::string cell(1, ' ');
    cell += text;
    return cell;
}

}  // namespace

std::vector<InfoRow> ImageInfoRows(const sImage& Image, sFichier& FileInfo) {
    std::vector<InfoRow> rows = {
        {msg::kInfoName, Cell(FileInfo.Name)},
        {msg::kInfoFormat, Cell(FileInfo.Format)},
        {msg::kInfoWidth, Cell(std::to_string(Image.Width))},
        {msg::kInfoHeight, Cell(std::to_string(Image.Height))},
        {msg::kInfoSize, Cell(std::to_string(FileInfo.Size))},
        {msg::kInfoColours, Cell(std::to_string(Image.NbColors))},
    };
    for (std::size_t i = 0; i < FileInfo.ExtraLabels.size(); ++i) {
        if (FileInfo.ExtraLabels[i].empty()) continue;
        // The extra label gets the same one-space prefix as the values; only the label is cleared,
        // and that alone is enough to drop the row at the next call.
        rows.push_back({Cell(FileInfo.ExtraLabels[i]), Cell(FileInfo.ExtraValues[i])});
        FileInfo.ExtraLabels[i].clear();
    }
    return rows;
}

}  // namespace kav
