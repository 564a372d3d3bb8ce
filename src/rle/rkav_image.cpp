#include "rle/rkav_image.h"

#include "rle/messages.h"
#include "rle/rle.h"

namespace kav {
namespace {

constexpr const char* kFormat = "Image RKAV (compressée RLE)";
constexpr const char* kDirectionLabel = "Direction";
constexpr std::int32_t kTrueColours = 16777216;

std::string DirectionName(std::uint8_t direction) {
    if (direction == 1) return "Horizontale";
    if (direction == 2) return "Verticale";
    return std::to_string(direction);
}

// Reads the record as the decompression window does: a refused file is also "not compressed
// correctly" (which is the only message when the temporary file could not be made).
bool ReadRecord(const std::string& FileName, TRLE& R) {
    MakeTRLE(FileName, R);
    if (R.Direction != 0) return true;
    ErrorMessage(rle::msg::kNotCompressedCorrectly);
    return false;
}

}  // namespace

bool LoadRKAV(const std::string& FileName, sImage& Image, const ProgressProc& Progress,
              sFichier* FileInfo) {
    TRLE R;
    if (!ReadRecord(FileName, R)) return false;
    if (R.Direction != 1 && R.Direction != 2) {
        ErrorMessage(rle::msg::kCompressionError);
        return false;
    }
    PixGrid grid;
    if (R.Direction == 1)
        ELRHorz(R, grid, Progress);
    else
        ELRVert(R, grid, Progress);
    if (grid.Columns() != R.Width || grid.Rows() != R.Height) return false;  // refused
    Image.Pixels = std::move(grid);
    Image.Width = R.Width;
    Image.Height = R.Height;
    Image.NbColors = kTrueColours;
    if (FileInfo) {
        FileInfo->Name = FileNameOnly(FileName);
        FileInfo->Format = kFormat;
        FileInfo->Size = R.DataSize + kRkavHeaderSize;
        FileInfo->ExtraLabels = {kDirectionLabel, ""};
        FileInfo->ExtraValues = {DirectionName(R.Direction), ""};
    }
    return true;
}

bool SaveRKAV(const std::string& FileName, const sImage& Image, bool Vertical, std::uint8_t K,
              const ProgressProc& Progress) {
    TRLE R;
    if (Vertical)
        RLEVert(Image.Pixels, R, Image.Height, Image.Width, K, Progress);
    else
        RLEHorz(Image.Pixels, R, Image.Height, Image.Width, K, Progress);
    return R.Direction != 0 && TRLEToFile(R, FileName);
}

bool DescribeRKAV(const std::string& FileName, std::vector<InfoRow>& Rows) {
    TRLE R;
    if (!ReadRecord(FileName, R)) return false;
    auto cell = [](const std::string& text) { return " " + text; };
    Rows = {
        {"  Nom", cell(FileNameOnly(FileName))},
        {"  Format", cell(kFormat)},
        {"  Largeur (pix)", cell(std::to_string(R.Width))},
        {"  Hauteur (pix)", cell(std::to_string(R.Height))},
        {"  Taille (octets)", cell(std::to_string(R.DataSize + kRkavHeaderSize))},
        {"  Couleurs", cell(std::to_string(R.ColorBits) + " bits")},
        {"  " + std::string(kDirectionLabel), cell(DirectionName(R.Direction))},
    };
    return true;
}

}  // namespace kav
