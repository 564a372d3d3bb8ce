// Writes the seed corpora of the fuzz targets: small valid files of every kind, made by the
// system's own writers (and, for the bitmap depths the writer never produces, by hand).
//   make_seeds FOLDER     creates FOLDER/<target>/ for every target
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "image/bitmap.h"
#include "image/byte_order.h"
#include "imageio/general_image.h"
#include "jkav/jkav.h"
#include "lzw/wkav.h"
#include "pkav/pkav.h"
#include "rle/rkav_image.h"

namespace {

using namespace kav;
namespace fs = std::filesystem;

// Builds a width by height picture of 2^24 colours whose pixels depend only on the seed, so each
// seed always gives the same seed file; the grid is indexed [x][y].
sImage Picture(std::int32_t width, std::int32_t height, std::uint32_t seed) {
    sImage image;
    image.Pixels.Resize(width, height);
    image.Width = width;
    image.Height = height;
    image.NbColors = 16777216;
    std::uint32_t state = seed;
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) {
            // A linear congruential step, wrapping modulo 2^32; it advances for every pixel, flat
            // ones included, so the noise of a pixel depends only on its place in the scan.
            state = state * 1664525u + 1013904223u;
            // Flat areas, gradients and a little noise, so that runs, residuals and escapes
            // all occur.
            const std::uint8_t noise = std::uint8_t(state >> 29);
            // Blocks 4 pixels wide and 3 high, one diagonal band in three flat: x 0..3 and y 0..2
            // give 0 and are flat, x 4 and y 0 give 1 and are not.
            const bool flat = (x / 4 + y / 3) % 3 == 0;
            // The byte casts wrap the gradients, so x * 9 at x 30 gives 270 mod 256, 14.
            image.Pixels[x][y] = flat ? RGB(200, 40, 90)
                                      : RGB(std::uint8_t(x * 9 + noise), std::uint8_t(y * 13),
                                            std::uint8_t((x ^ y) * 7 + noise));
        }
    return image;
}

// A bitmap of any depth (1, 4, 8, 16, 24, 32) and information header size, with a palette
// for 8 bits or fewer and pixel bytes from a simple sequence.
std::vector<std::uint8_t> HandMadeBitmap(std::int32_t width, std::int32_t height, std::int32_t bits,
                                         std::int32_t headerSize) {
    // Row bytes rounded up to a multiple of 4: width 9 at 24 bits is 27 bytes, stored as (216 +
    // 31) / 32 * 4 = 28.
    const std::uint32_t stride = (std::uint32_t(width) * bits + 31) / 32 * 4;
    // Four bytes for each of the 2^bits entries: 8 for 1 bit, 1024 for 8 bits, none from 16 bits
    // up.
    const std::uint32_t palette = bits <= 8 ? 4u << bits : 0;
    // 14 bytes of file header, then the information header, the palette and the rows.
    const std::uint32_t size = 14 + headerSize + palette + stride * height;
    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    AppendLittleEndian(out, size, 4);
    AppendLittleEndian(out, 0, 4);
    // Offset of the pixel rows, just past the palette.
    AppendLittleEndian(out, std::uint32_t(14 + headerSize + palette), 4);
    AppendLittleEndian(out, std::uint32_t(headerSize), 4);
    AppendLittleEndian(out, std::uint32_t(width), 4);
    // A positive height, so rows are stored bottom-up.
    AppendLittleEndian(out, std::uint32_t(height), 4);
    AppendLittleEndian(out, 1, 2);
    AppendLittleEndian(out, std::uint32_t(bits), 2);
    AppendLittleEndian(out, 0, 4);  // compression
    AppendLittleEndian(out, stride * std::uint32_t(height), 4);
    AppendLittleEndian(out, 3780, 4);
    AppendLittleEndian(out, 3780, 4);
    AppendLittleEndian(out, 0, 4);  // colours used
    AppendLittleEndian(out, 0, 4);
    // The fields written so far fill exactly 54 bytes, a 40-byte header; for 108 this adds 68 zero
    // bytes.
    out.resize(14 + headerSize, 0);
    for (std::uint32_t i = 0; i < palette; ++i) out.push_back(std::uint8_t(i * 37 + 11));
    // Padding bytes at the end of each row take the sequence too, not zeros.
    for (std::uint32_t i = 0; i < stride * std::uint32_t(height); ++i)
        out.push_back(std::uint8_t(i * 73 + 5));
    return out;
}

// Replaces the file's contents with the bytes.
void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

struct Size {
    std::int32_t width, height;
};
// From a single pixel to 33x17, most with odd sides.
constexpr Size kSizes[] = {{1, 1}, {5, 3}, {7, 7}, {20, 16}, {33, 17}};

// Stops the program with status 1 at the first writer that fails, naming the path and the status
// message; later seeds are then not written.
void Check(const Status& written, const fs::path& path) {
    if (!written) {
        std::fprintf(stderr, "make_seeds: could not write %s: %s\n", path.c_str(),
                     written.Message().c_str());
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Exactly one argument, the folder.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds FOLDER\n");
        return 2;
    }
    const fs::path root = argv[1];
    // Parents are created too, and folders that already exist are kept.
    for (const char* target : {"bitmap", "bitmap_grid", "jkav", "pkav", "rkav", "wkav", "imageio"})
        fs::create_directories(root / target);

    // Incremented for each size, so each size has a different picture.
    std::uint32_t seed = 1;
    for (const Size s : kSizes) {
        const sImage image = Picture(s.width, s.height, seed++);
        const std::string tag = std::to_string(s.width) + "x" + std::to_string(s.height);
        // The same saved bitmap goes into both bitmap targets.
        for (const char* target : {"bitmap", "bitmap_grid"}) {
            const fs::path bmp = root / target / ("saved-" + tag + ".bmp");
            Check(SaveBitmap(bmp, image), bmp);
        }
        for (const int quality : {0, 1, 50, 100}) {
            const fs::path path = root / "jkav" / (tag + "-q" + std::to_string(quality) + ".jkav");
            Check(SaveJKAV(path, image, std::uint8_t(quality)), path);
        }
        // Every format the general writer writes, for the general reader.
        for (const char* format : {"png", "jpg", "ppm", "tif", "webp"}) {
            const fs::path path = root / "imageio" / (tag + "." + format);
            Check(imageio::WritePicture(path, image), path);
        }
        const fs::path pkav = root / "pkav" / (tag + ".pkav");
        Check(SavePKAV(pkav, image), pkav);
        // Both directions with thresholds 1, 2 and 9, giving names such as 5x3-v2.rkav.
        for (const bool vertical : {false, true})
            for (const int k : {1, 2, 9}) {
                const fs::path path =
                    root / "rkav" / (tag + (vertical ? "-v" : "-h") + std::to_string(k) + ".rkav");
                Check(SaveRKAV(path, image, vertical, std::uint8_t(k)), path);
            }
    }
    // A flat picture: long runs in every format.
    const sImage flat = [] {
        // Every pixel is overwritten below, so only the sizes of this picture matter.
        sImage image = Picture(64, 40, 9);
        for (std::int32_t y = 0; y < 40; ++y)
            for (std::int32_t x = 0; x < 64; ++x) image.Pixels[x][y] = RGB(10, 20, 30);
        return image;
    }();
    // A failure here names the folder, not the file.
    Check(SavePKAV(root / "pkav" / "flat.pkav", flat), root / "pkav");
    Check(SaveJKAV(root / "jkav" / "flat.jkav", flat, 75), root / "jkav");
    Check(SaveRKAV(root / "rkav" / "flat.rkav", flat, false, 2), root / "rkav");

    // Each target gets 6 depths by 2 header sizes, 12 files of 9x3; width 9 needs row padding at
    // every depth but 32 (at 1 bit, 9 bits take 4 bytes).
    for (const char* target : {"bitmap", "bitmap_grid", "imageio"})
        for (const std::int32_t bits : {1, 4, 8, 16, 24, 32})
            for (const std::int32_t header : {40, 108}) {
                const std::string name = std::to_string(bits) + "bit-h" + std::to_string(header);
                WriteBytes(root / target / (name + ".bmp"), HandMadeBitmap(9, 3, bits, header));
            }

    // A GIF of one transparent pixel, for the reader of the one format nobody here writes.
    WriteBytes(root / "imageio" / "pixel.gif",
               {'G',  'I', 'F', '8', '9', 'a',  1, 0, 1, 0,   0x80, 0, 0,   0xFF, 0xFF,
                0xFF, 0,   0,   0,   '!', 0xF9, 4, 1, 0, 0,   0,    0, ',', 0,    0,
                0,    0,   1,   0,   1,   0,    0, 2, 2, 'D', 1,    0, ';'});

    // WKAV: text, binary and repetitive inputs, with the smallest and the largest dictionary.
    const fs::path plain = root / "wkav-input.tmp";
    std::string text;
    // 300 repeats of one phrase with a suffix from 0 to 6.
    for (int i = 0; i < 300; ++i) text += "TOBEORNOTTOBEORTOBEORNOT#" + std::to_string(i % 7);
    std::vector<std::uint8_t> bytes;
    // The square divided by 8, kept to its low byte.
    for (int i = 0; i < 3000; ++i) bytes.push_back(std::uint8_t((i * i) >> 3));
    const std::vector<std::vector<std::uint8_t>> inputs = {
        {},
        {'a'},
        std::vector<std::uint8_t>(text.begin(), text.end()),
        bytes,
        std::vector<std::uint8_t>(5000, 'x')};
    // Numbers the inputs 0 to 4 in the file names; each is compressed with both dictionaries, ten
    // files in all.
    int index = 0;
    for (const auto& input : inputs) {
        // The temporary file is rewritten for each input before its two compressions.
        WriteBytes(plain, input);
        for (const std::int32_t dictionary : {1024, 8192}) {
            lzw::CDCType options;
            options.DictionarySize = dictionary;
            const fs::path path =
                root / "wkav" /
                (std::to_string(index) + "-d" + std::to_string(dictionary) + ".wkav");
            Check(lzw::CompressFile(plain, path, options).status, path);
        }
        ++index;
    }
    // It sat in the root folder, outside every target's folder.
    fs::remove(plain);
    return 0;
}
