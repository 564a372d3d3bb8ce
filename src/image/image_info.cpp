#include "image/image_info.h"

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
        {"  Nom", Cell(FileInfo.Name)},
        {"  Format", Cell(FileInfo.Format)},
        {"  Largeur (pix)", Cell(std::to_string(Image.Width))},
        {"  Hauteur (pix)", Cell(std::to_string(Image.Height))},
        {"  Taille (octets)", Cell(std::to_string(FileInfo.Size))},
        {"  Couleurs", Cell(std::to_string(Image.NbColors))},
    };
    for (std::size_t i = 0; i < FileInfo.ExtraLabels.size(); ++i) {
        if (FileInfo.ExtraLabels[i].empty()) continue;
        rows.push_back({Cell(FileInfo.ExtraLabels[i]), Cell(FileInfo.ExtraValues[i])});
        FileInfo.ExtraLabels[i].clear();
    }
    return rows;
}

}  // namespace kav
