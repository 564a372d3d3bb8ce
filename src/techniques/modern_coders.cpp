// JPEG 2000, AVIF and JPEG XL: each half hands the picture's RGB bytes to the module of the
// newer formats' coders (modern_module.h) and writes or reads the file itself.
#include "techniques/modern_coders.h"

#include <memory>
#include <vector>

#include "techniques/messages.h"
#include "techniques/modern_module.h"
#include "techniques/picture_bytes.h"

namespace kav::techniques {
namespace {

// The module's allocator: a vector of the program's, grown to the size asked. Nothing thrown
// crosses into the module.
unsigned char* Allocate(void* owner, std::size_t size) noexcept {
    // owner is the caller's vector. Resizing it hands the module a buffer the program owns and
    // frees itself.
    try {
        auto& bytes = *static_cast<std::vector<std::uint8_t>*>(owner);
        bytes.resize(size);
        return bytes.data();
    } catch (...) {
        // A failed resize becomes null, which the module reports as out of memory.
        return nullptr;
    }
}

// Sends one format's encode and decode through the module. Encode writes the returned bytes to
// CompressedPath, and Decode reads that file back whole, so Decode needs an earlier Encode to have
// written it.
class ModuleCoder : public Coder {
  public:
    ModuleCoder(const std::string& path, KavModernFormat format, std::int32_t quality)
        : Coder(path), format_(format), quality_(quality) {}

    void Encode(const sImage& picture) override {
        const KavModernCoders& coders = Coders();
        // The rows from the top, three bytes a pixel, match the layout the module's encode
        // expects.
        const std::vector<std::uint8_t> rgb = RgbFromPicture(picture);
        std::vector<std::uint8_t> file;
        char error[kErrorRoom];
        // On failure the module leaves NUL-terminated text in error, which becomes this row's
        // text.
        if (coders.encode(format_, rgb.data(), picture.Width, picture.Height, quality_, Allocate,
                          &file, error, sizeof error) != 0)
            throw TechniqueFailure(error);
        WriteWholeFile(CompressedPath(), file);
    }

    void Decode(sImage& picture) override {
        const KavModernCoders& coders = Coders();
        const std::vector<std::uint8_t> file = ReadWholeFile(CompressedPath());
        std::vector<std::uint8_t> rgb;
        std::int32_t width = 0, height = 0;
        char error[kErrorRoom];
        if (coders.decode(format_, file.data(), file.size(), Allocate, &rgb, &width, &height, error,
                          sizeof error) != 0)
            throw TechniqueFailure(error);
        // PictureFromRgb checks that the buffer holds width x height pixels before copying from
        // it.
        picture = PictureFromRgb(rgb, width, height);
    }

  private:
    // The room for the module's error text, including the NUL; longer texts are cut to fit.
    static constexpr std::size_t kErrorRoom = 1024;

    // Looked up on every encode and decode, so a missing module fails that technique's row, with
    // the loader's reason appended, rather than failing when the coder is made.
    static const KavModernCoders& Coders() {
        std::string problem;
        const KavModernCoders* coders = ModernCoders(problem);
        if (!coders) throw TechniqueFailure(msg::kNoModernModule + problem);
        return *coders;
    }

    KavModernFormat format_;
    std::int32_t quality_;
};

}  // namespace

std::unique_ptr<Coder> MakeJpeg2000Coder(const std::string& path, std::int32_t quality) {
    return std::make_unique<ModuleCoder>(path, KAV_MODERN_JPEG2000, quality);
}

std::unique_ptr<Coder> MakeAvifCoder(const std::string& path, std::int32_t quality) {
    return std::make_unique<ModuleCoder>(path, KAV_MODERN_AVIF, quality);
}

std::unique_ptr<Coder> MakeJxlCoder(const std::string& path, std::int32_t quality, bool lossless) {
    // Lossless is chosen through the format value; the quality is still passed along, and the
    // module ignores it for lossless.
    return std::make_unique<ModuleCoder>(path, lossless ? KAV_MODERN_JXL_LOSSLESS : KAV_MODERN_JXL,
                                         quality);
}

}  // namespace kav::techniques
