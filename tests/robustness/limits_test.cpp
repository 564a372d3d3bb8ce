// The largest picture each reader accepts, and its refusal of anything larger before the
// picture is allocated. Every reader bounds a header's pixel count by
//   min(kMaxImagePixels, file bytes * pixels-per-byte of its format + 2^20)
// (see DimensionsJustified); the tables below state each format's density.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "image/bitmap.h"
#include "image/messages.h"
#include "jkav/jkav.h"
#include "pkav/pkav.h"
#include "rle/messages.h"
#include "rle/rkav_image.h"
#include "robustness_support.h"
#include "support/test_support.h"

namespace kav::test {
namespace {

constexpr std::int64_t kAllowance = std::int64_t(1) << 20;
// What a reader may allocate while it refuses a picture: its file buffers, nothing of the
// picture's size.
constexpr std::size_t kRefusalAllocation = std::size_t(1) << 20;

struct Reader {
    const char* name;
    const char* extension;
    std::int64_t pixelsPerByte;
    // The header for a picture of width x height, `bytes` being the bytes the format counts
    // (the whole file, or for RKAV the packets behind the 12-byte header).
    std::function<std::vector<std::uint8_t>(std::int32_t, std::int32_t, std::int64_t)> header;
    std::int64_t uncounted;  // bytes of the file that `bytes` leaves out
    // Reads path into image; Ok when the picture was sized (read, or stopped once sized).
    std::function<Status(const std::string&, sImage&)> load;
    const char* refusal;
    bool keepsPicture;  // a refusal leaves the caller's picture as it was
};

// Thrown by the progress callback once the reader has sized the picture: the limit test needs
// no more than that, and decoding a million pixels of nothing would only cost time.
struct Sized {};

// The image readers rethrow nothing: the callback's exception becomes their general message.
// The load counts as sized when the callback was reached.
template <typename Read>
Status LoadStoppingAtProgress(Read read, const std::string& path, sImage& image) {
    bool sized = false;
    const Status status = read(path, image, [&](std::int32_t) {
        sized = true;
        throw Sized{};
    });
    return sized ? Status() : status;
}

std::vector<std::uint8_t> RkavHorizontal(std::int32_t w, std::int32_t h, std::int64_t bytes) {
    return RkavHeader(std::uint32_t(bytes), std::uint16_t(w), std::uint16_t(h), 1);
}
std::vector<std::uint8_t> RkavVertical(std::int32_t w, std::int32_t h, std::int64_t bytes) {
    return RkavHeader(std::uint32_t(bytes), std::uint16_t(w), std::uint16_t(h), 2);
}
template <auto Make>
std::vector<std::uint8_t> Header(std::int32_t w, std::int32_t h, std::int64_t bytes) {
    return Make(w, h, std::uint32_t(bytes));
}

std::vector<Reader> Readers() {
    const auto rkav = [](const std::string& p, sImage& i) { return LoadRKAV(p, i); };
    return {
        {"LoadBitmap", ".bmp", 64, Header<BitmapHeader>, 0,
         [](const std::string& p, sImage& i) { return LoadBitmap(p, i); }, msg::kGeneralError,
         true},
        {"LoadBitmapGrid", ".bmp", 64, Header<BitmapHeader>, 0,
         [](const std::string& p, sImage& i) {
             std::int32_t h = 0, w = 0, size = 0, bits = 0;
             const Status status = LoadBitmapGrid(p, h, w, size, bits, i.Pixels);
             i.Width = i.Pixels.Columns();
             i.Height = i.Pixels.Rows();
             return status;
         },
         msg::kGeneralError, false},
        {"LoadJKAV", ".jkav", 49, Header<JkavHeader>, 0,
         [](const std::string& p, sImage& i) {
             return LoadStoppingAtProgress([](auto&&... a) { return LoadJKAV(a...); }, p, i);
         },
         msg::kGeneralError, true},
        {"LoadPKAV", ".pkav", 2732, Header<PkavHeader>, 0,
         [](const std::string& p, sImage& i) {
             return LoadStoppingAtProgress([](auto&&... a) { return LoadPKAV(a...); }, p, i);
         },
         msg::kGeneralError, true},
        {"LoadRKAV (ELRHorz)", ".rkav", 10923, RkavHorizontal, kRkavHeaderSize, rkav,
         rle::msg::kHorzTooLarge, true},
        {"LoadRKAV (ELRVert)", ".rkav", 10923, RkavVertical, kRkavHeaderSize, rkav,
         rle::msg::kVertTooLarge, true},
    };
}

sImage Previous() {
    return MakeImage(3, 2, [](std::int32_t x, std::int32_t y) { return TColor(x + 10 * y); });
}

void ExpectUnchanged(const sImage& image) {
    EXPECT_EQ(image.Width, 3);
    EXPECT_EQ(image.Height, 2);
    EXPECT_EQ(image.Pixels.Columns(), 3);
    EXPECT_EQ(image.Pixels[2][1], TColor(12));
}

// RKAV sides have 16 bits: the test holds the width at its largest and moves the height.
std::int32_t WidthFor(const Reader& reader) {
    return reader.pixelsPerByte == 10923 ? 65535 : 1;
}

std::vector<std::uint8_t> WholeFile(const Reader& reader, std::int32_t width, std::int32_t height,
                                    std::int64_t bytes) {
    return PaddedTo(reader.header(width, height, bytes), std::size_t(bytes + reader.uncounted));
}

TEST(ReaderLimits, LargestPictureAcceptedAndOneRowMoreRefusedBeforeAllocating) {
    TempDir dir;
    for (const Reader& reader : Readers()) {
        for (const std::int64_t bytes : {std::int64_t(100), std::int64_t(1000)}) {
            SCOPED_TRACE(std::string(reader.name) + ", " + std::to_string(bytes) + " bytes");
            const std::int64_t limit = bytes * reader.pixelsPerByte + kAllowance;
            const std::int32_t width = WidthFor(reader);
            const auto height = std::int32_t(limit / width);
            const std::string path = dir.File(std::string("limit") + reader.extension);

            WriteFileBytes(path, WholeFile(reader, width, height, bytes));
            sImage accepted = Previous();
            const Status sized = reader.load(path, accepted);
            EXPECT_TRUE(sized.Ok()) << sized.Message();
            EXPECT_EQ(accepted.Pixels.Columns(), width);
            EXPECT_EQ(accepted.Pixels.Rows(), height);

            WriteFileBytes(path, WholeFile(reader, width, height + 1, bytes));
            sImage refused = Previous();
            AllocationProbe probe;
            const Status refusal = reader.load(path, refused);
            EXPECT_LT(probe.Largest(), kRefusalAllocation);
            EXPECT_EQ(refusal.Kind(), StatusKind::Damaged);
            EXPECT_EQ(refusal.Text(), reader.refusal);
            if (reader.keepsPicture) ExpectUnchanged(refused);
        }
    }
}

// Past 2^28 pixels (a 1 GiB grid) nothing is accepted, however large the file.
TEST(ReaderLimits, NoPictureOfMoreThanTwoToThe28PixelsWhateverTheFileSize) {
    TempDir dir;
    for (const Reader& reader : Readers()) {
        SCOPED_TRACE(reader.name);
        // Sides whose product is just above the bound, in a (sparse) file that would justify
        // them: 2^14 x (2^14 + 1), or 65535 x 4097 for RKAV's 16-bit sides.
        const std::int32_t width = WidthFor(reader) == 1 ? 1 << 14 : WidthFor(reader);
        const auto height = std::int32_t(kMaxImagePixels / width + 1);
        const std::int64_t bytes =
            WidthFor(reader) == 1 ? kMaxImagePixels / reader.pixelsPerByte * 2 : 0xFFFFFF;
        ASSERT_TRUE(DimensionsJustified(width, height - 1, bytes, reader.pixelsPerByte));
        ASSERT_FALSE(DimensionsJustified(width, height, bytes, reader.pixelsPerByte));

        const std::string path = dir.File(std::string("huge") + reader.extension);
        WriteSparseFile(path, reader.header(width, height, bytes), bytes + reader.uncounted);
        sImage image = Previous();
        AllocationProbe probe;
        const Status refusal = reader.load(path, image);
        EXPECT_LT(probe.Largest(), kRefusalAllocation);
        EXPECT_EQ(refusal.Kind(), StatusKind::Damaged);
        EXPECT_EQ(refusal.Text(), reader.refusal);
    }
}

// The bound itself, on its edges.
TEST(ReaderLimits, DimensionsJustifiedEdges) {
    struct Case {
        std::int64_t width, height, fileSize, perByte;
        bool justified;
    };
    const Case cases[] = {
        {0, 0, 0, 1, true},
        {1, kAllowance, 0, 1, true},
        {1, kAllowance + 1, 0, 1, false},
        {1, kAllowance + 100, 100, 1, true},
        {1, kAllowance + 101, 100, 1, false},
        {-1, 1, 1000, 1, false},
        {1, -1, 1000, 1, false},
        {1 << 14, 1 << 14, std::int64_t(1) << 40, 1, true},
        {1 << 14, (1 << 14) + 1, std::int64_t(1) << 40, 1, false},
        {std::int64_t(1) << 31, std::int64_t(1) << 31, std::int64_t(1) << 40, 1 << 20, false},
        {1, 1, -5, 1, true},
        {1, kAllowance + 1, -5, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DimensionsJustified(c.width, c.height, c.fileSize, c.perByte), c.justified)
            << c.width << " x " << c.height << ", " << c.fileSize << " bytes";
}

}  // namespace
}  // namespace kav::test
