// The .rkav row of the `kav` picture table: convert both ways and describe.
#include <gtest/gtest.h>

#include "cli/image_formats.h"
#include "rle/messages.h"
#include "rle/rle_reference.h"
#include "support/test_support.h"

namespace kav {
namespace {

using test::TempDir;

TEST(RkavCommand, ConvertsToAndFromRkav) {
    TempDir dir;
    // Through the picture table the whole way, with vertical compression and a threshold of 1, and
    // the pixels read back must equal the pixels written.
    const sImage image = test::MakeRunsImage(33, 21, 5);
    PictureWriteOptions options;
    options.vertical = true;
    options.threshold = 1;
    ASSERT_TRUE(cli::WritePicture(dir.File("p.rkav"), image, options));
    sImage back;
    ASSERT_TRUE(cli::ReadPicture(dir.File("p.rkav"), back));
    EXPECT_EQ(back.Pixels, image.Pixels);
    const std::vector<std::uint8_t> bytes = test::ReadFileBytes(dir.File("p.rkav"));
    // The RKAV header takes 12 bytes: a 4-byte magic, a 3-byte data size, 2 bytes each for width
    // and height, then the direction byte at index 11.
    ASSERT_GE(bytes.size(), 12u);
    EXPECT_EQ(bytes[11], 2);  // vertical
}

TEST(RkavCommand, DescribesTheRecord) {
    TempDir dir;
    const sImage image = test::MakeImage(40, 30, [](int, int) { return TColor(7); });
    // An upper-case extension still selects the RKAV row, and the default options give horizontal
    // compression, as the Direction row expects.
    ASSERT_TRUE(cli::WritePicture(dir.File("flat.RKAV"), image, {}));
    std::vector<InfoRow> rows;
    ASSERT_TRUE(cli::DescribePicture(dir.File("flat.RKAV"), rows));
    std::vector<std::pair<std::string, std::string>> shown;
    for (const InfoRow& row : rows) shown.emplace_back(row.Label, row.Value);
    // Each label and each value keeps its leading spaces, because the rows are compared as exact
    // strings.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"  Nom", " flat.RKAV"},       {"  Format", " Image RKAV (compressée RLE)"},
        {"  Largeur (pix)", " 40"},    {"  Hauteur (pix)", " 30"},
        {"  Taille (octets)", " 132"},  // 12 + 30 rows of one 4-byte run
        {"  Couleurs", " 24 bits"},    {"  Direction", " Horizontale"},
    };
    EXPECT_EQ(shown, expected);
}

TEST(RkavCommand, RefusedFilesFailWithTheirMessages) {
    TempDir dir;
    // A lower-case magic is refused by both reading and describing.
    test::WriteFileBytes(dir.File("bad.rkav"), {'r', 'k', 'a', 'v', 0, 0, 0, 0, 0, 0, 0, 1});
    // A direction byte of 3 gets past the header reader, which takes any direction byte, and is
    // refused only when the picture is read.
    test::WriteFileBytes(dir.File("three.rkav"), {'R', 'K', 'A', 'V', 0, 0, 0, 1, 0, 1, 0, 3});
    test::WriteFileBytes(dir.File("zero.rkav"), {'R', 'K', 'A', 'V', 0, 0, 0, 1, 0, 1, 0, 0});
    sImage image;
    std::vector<InfoRow> rows;
    EXPECT_EQ(cli::ReadPicture(dir.File("bad.rkav"), image).Message(), rle::msg::kNotRkav);
    EXPECT_EQ(cli::DescribePicture(dir.File("bad.rkav"), rows).Message(), rle::msg::kNotRkav);
    EXPECT_EQ(cli::ReadPicture(dir.File("three.rkav"), image).Message(),
              rle::msg::kCompressionError);
    // A direction of 0: the file holds no valid data.
    EXPECT_EQ(cli::ReadPicture(dir.File("zero.rkav"), image).Message(),
              rle::msg::kNotCompressedCorrectly);
    // Describing refuses a direction of 0 with the same message that reading gives.
    EXPECT_EQ(cli::DescribePicture(dir.File("zero.rkav"), rows).Message(),
              rle::msg::kNotCompressedCorrectly);
}

}  // namespace
}  // namespace kav
