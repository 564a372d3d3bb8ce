// The yardsticks: baseline JPEG through libjpeg-turbo's TurboJPEG API, PNG through libpng, and
// zlib's deflate of the picture's 24-bit bitmap (the newer formats: modern_coders.h). Each works in
// memory and writes or reads its file whole, as this workbench's coders do.
#include <png.h>
#include <turbojpeg.h>
#include <zlib.h>

#include <memory>

#include "techniques/coder.h"
#include "techniques/messages.h"
#include "techniques/modern_coders.h"
#include "techniques/picture_bytes.h"

namespace kav::techniques {
namespace {

// A JPEG frame header stores each side in 16 bits, so Encode refuses a picture wider or taller
// than this before it calls the library.
constexpr std::int32_t kJpegMaxSide = 65535;
// The zlib level handed to compress2; the family's name in the technique table ("deflate 6")
// states the same number.
constexpr int kDeflateLevel = 6;

// A TurboJPEG instance, destroyed with its owner.
struct JpegHandle {
    // Takes ownership of a handle that is null when its tjInit call failed; Encode and Decode test
    // for null before any use.
    explicit JpegHandle(tjhandle h) : handle(h) {}
    ~JpegHandle() {
        if (handle) tjDestroy(handle);
    }
    // Copies are deleted so that two owners never destroy the same handle.
    JpegHandle(const JpegHandle&) = delete;
    JpegHandle& operator=(const JpegHandle&) = delete;
    // Throws the row's text, the JPEG prefix followed by TurboJPEG's message for this handle;
    // being noreturn, a call can end a failing branch.
    [[noreturn]] void Fail() const {
        throw TechniqueFailure(msg::kJpegPrefix + std::string(tjGetErrorStr2(handle)));
    }
    tjhandle handle;
};

// Baseline sequential JPEG, 4:2:0, the accurate integer DCT: what cjpeg writes by default.
class JpegCoder : public Coder {
  public:
    JpegCoder(const std::string& path, std::int32_t quality) : Coder(path), quality_(quality) {}

    // The picture goes through packed RGB. A pitch of 0 tells TurboJPEG that rows are width × 3
    // bytes long, and the null buffer with a size of 0 lets the library allocate the output
    // itself.
    void Encode(const sImage& picture) override {
        if (picture.Width > kJpegMaxSide || picture.Height > kJpegMaxSide)
            throw TechniqueFailure(msg::kTooLargeForJpeg);
        if (!compressor_.handle) compressor_.Fail();
        const std::vector<std::uint8_t> rgb = RgbFromPicture(picture);
        unsigned char* jpeg = nullptr;
        unsigned long size = 0;
        const int status =
            tjCompress2(compressor_.handle, rgb.data(), picture.Width, 0, picture.Height, TJPF_RGB,
                        &jpeg, &size, TJSAMP_420, quality_, TJFLAG_ACCURATEDCT);
        // Ownership is taken before the status test, so tjFree releases the buffer on success, on
        // failure, and when Fail or WriteWholeFile throws.
        const std::unique_ptr<unsigned char, void (*)(unsigned char*)> owned(jpeg, tjFree);
        if (status != 0) compressor_.Fail();
        WriteWholeFile(CompressedPath(), {jpeg, std::size_t(size)});
    }

    // The header is read first to learn the sides. The RGB buffer is sized in size_t because width
    // × height × 3 can pass the int range, for example 65535 × 65535 × 3.
    void Decode(sImage& picture) override {
        if (!decompressor_.handle) decompressor_.Fail();
        std::vector<std::uint8_t> jpeg = ReadWholeFile(CompressedPath());
        int width = 0, height = 0, subsampling = 0, colourspace = 0;
        if (tjDecompressHeader3(decompressor_.handle, jpeg.data(), jpeg.size(), &width, &height,
                                &subsampling, &colourspace) != 0)
            decompressor_.Fail();
        std::vector<std::uint8_t> rgb(std::size_t(width) * std::size_t(height) * 3);
        if (tjDecompress2(decompressor_.handle, jpeg.data(), jpeg.size(), rgb.data(), width, 0,
                          height, TJPF_RGB, TJFLAG_ACCURATEDCT) != 0)
            decompressor_.Fail();
        picture = PictureFromRgb(rgb, width, height);
    }

  private:
    std::int32_t quality_;  // 1..100
    // Each direction gets its own handle, created with the coder. A failed creation shows up only
    // when that direction runs, through Fail.
    JpegHandle compressor_{tjInitCompress()};
    JpegHandle decompressor_{tjInitDecompress()};
};

// libpng's simplified interface: 8-bit RGB, the library's default filters and zlib level.
class PngCoder : public Coder {
  public:
    explicit PngCoder(const std::string& path) : Coder(path) {}

    // PNG_IMAGE_PNG_SIZE_MAX gives the worst-case file size for the described picture. That size
    // goes in and comes back as the bytes actually written, so only those bytes reach the file. A
    // row stride of 0 means rows are packed.
    void Encode(const sImage& picture) override {
        const std::vector<std::uint8_t> rgb = RgbFromPicture(picture);
        png_image image = Describe(picture.Width, picture.Height);
        png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
        const auto png = std::make_unique_for_overwrite<std::uint8_t[]>(size);
        if (!png_image_write_to_memory(&image, png.get(), &size, 0, rgb.data(), 0, nullptr))
            Fail(image);
        WriteWholeFile(CompressedPath(), {png.get(), std::size_t(size)});
    }

    void Decode(sImage& picture) override {
        const std::vector<std::uint8_t> png = ReadWholeFile(CompressedPath());
        // The sides start at 0; png_image_begin_read_from_memory fills them in from the file's
        // header.
        png_image image = Describe(0, 0);
        if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) Fail(image);
        // The format is set after the header is read, so whatever the file stores is delivered as
        // 8-bit RGB. PNG_IMAGE_SIZE then sizes the buffer for that format.
        image.format = PNG_FORMAT_RGB;
        std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
        if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) Fail(image);
        picture = PictureFromRgb(rgb, std::int32_t(image.width), std::int32_t(image.height));
    }

  private:
    static png_image Describe(std::int32_t width, std::int32_t height) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = png_uint_32(width);
        image.height = png_uint_32(height);
        image.format = PNG_FORMAT_RGB;
        return image;
    }
    // The text is built from the library's message first; then whatever the image still holds is
    // released, and the failure is thrown.
    [[noreturn]] static void Fail(png_image& image) {
        const std::string text = msg::kPngPrefix + std::string(image.message);
        png_image_free(&image);
        throw TechniqueFailure(text);
    }
};

// A zlib stream of the 24-bit bitmap file, as for any file.
class DeflateCoder : public BitmapFileCoder {
  public:
    DeflateCoder(const std::string& folder, const std::string& stem)
        : BitmapFileCoder(folder, stem, ".zlib") {}

  private:
    // compressBound gives zlib's worst-case output for this input. size goes in as the room
    // available and comes back as the stream's length.
    void Pack(const std::string& bitmapPath, const std::string& packedPath) override {
        const std::vector<std::uint8_t> bitmap = ReadWholeFile(bitmapPath);
        uLongf size = compressBound(bitmap.size());
        const auto packed = std::make_unique_for_overwrite<std::uint8_t[]>(size);
        Check(compress2(packed.get(), &size, bitmap.data(), bitmap.size(), kDeflateLevel));
        WriteWholeFile(packedPath, {packed.get(), std::size_t(size)});
        // Unpack relies on this count, so it must run on the same coder after Pack.
        bitmapBytes_ = bitmap.size();
    }
    // If the stream held more than bitmapBytes_, uncompress would not return Z_OK, and Check would
    // throw.
    void Unpack(const std::string& packedPath, const std::string& restoredPath) override {
        const std::vector<std::uint8_t> packed = ReadWholeFile(packedPath);
        // The stream restores the bitmap just packed: no more room than it had is needed.
        std::vector<std::uint8_t> bitmap(bitmapBytes_);
        uLongf size = bitmap.size();
        Check(uncompress(bitmap.data(), &size, packed.data(), packed.size()));
        WriteWholeFile(restoredPath, {bitmap.data(), std::size_t(size)});
    }
    // Any status other than Z_OK becomes a failure carrying zlib's own text for that status.
    static void Check(int status) {
        if (status != Z_OK)
            throw TechniqueFailure(msg::kDeflatePrefix + std::string(zError(status)));
    }

    std::size_t bitmapBytes_ = 0;
};

}  // namespace

// EffectiveQuality turns kDefaultQuality into the family's default, so a JPEG at quality 0 is
// coded at 75. Deflate gets the folder and the bare stem instead of a full path. The workbench's
// own families (JKAV, PKAV, both RKAV and WKAV) fall to default and get nullptr.
std::unique_ptr<Coder> MakeStandardCoder(const Technique& technique, const std::string& folder) {
    const std::string stem = folder + "/" + FileStem(technique);
    const std::int32_t quality = EffectiveQuality(technique);
    switch (technique.family) {
        case Family::Jpeg:
            return std::make_unique<JpegCoder>(stem + ".jpg", quality);
        case Family::Png:
            return std::make_unique<PngCoder>(stem + ".png");
        case Family::Deflate:
            return std::make_unique<DeflateCoder>(folder, FileStem(technique));
        case Family::Jpeg2000:
            return MakeJpeg2000Coder(stem + ".jp2", quality);
        case Family::Webp:
        case Family::WebpLossless:
            return MakeWebpCoder(stem + ".webp", quality, technique.family == Family::WebpLossless);
        case Family::Avif:
            return MakeAvifCoder(stem + ".avif", quality);
        case Family::Jxl:
        case Family::JxlLossless:
            return MakeJxlCoder(stem + ".jxl", quality, technique.family == Family::JxlLossless);
        default:
            return nullptr;
    }
}

}  // namespace kav::techniques
