// This workbench's own techniques, through the same file routines as the converter and `kav`.
#include "jkav/jkav.h"
#include "lzw/wkav.h"
#include "pkav/pkav.h"
#include "rle/rkav_image.h"
#include "rle/trle.h"
#include "techniques/coder.h"
#include "techniques/messages.h"

namespace kav::techniques {
namespace {

// Wraps the JKAV file routines; the quality is narrowed to one byte for SaveJKAV.
class JkavCoder : public Coder {
  public:
    JkavCoder(const std::string& path, std::int32_t quality) : Coder(path), quality_(quality) {}
    void Encode(const sImage& picture) override {
        RunChecked([&] { return SaveJKAV(CompressedPath(), picture, std::uint8_t(quality_)); },
                   msg::kEncodeFailed);
    }
    void Decode(sImage& picture) override {
        RunChecked([&] { return LoadJKAV(CompressedPath(), picture); }, msg::kDecodeFailed);
    }

  private:
    std::int32_t quality_;  // 0 (default tables) to 100
};

// PKAV takes no settings: the file routines do all the work.
class PkavCoder : public Coder {
  public:
    explicit PkavCoder(const std::string& path) : Coder(path) {}
    void Encode(const sImage& picture) override {
        RunChecked([&] { return SavePKAV(CompressedPath(), picture); }, msg::kEncodeFailed);
    }
    void Decode(sImage& picture) override {
        RunChecked([&] { return LoadPKAV(CompressedPath(), picture); }, msg::kDecodeFailed);
    }
};

// The RKAV failure texts spell out these numbers, so changing a limit stops the build until those
// texts match.
static_assert(kRkavMaxDataSize == 16777215 && kRkavMaxSide == 65535,
              "the RKAV rows' texts state these limits");

// vertical_ picks the column scan over the row scan; threshold_ is passed to SaveRKAV as a byte.
class RkavCoder : public Coder {
  public:
    RkavCoder(const std::string& path, bool vertical, std::int32_t threshold)
        : Coder(path), vertical_(vertical), threshold_(threshold) {}
    void Encode(const sImage& picture) override {
        // An Unsupported status gets a specific text: a side above 65535 gives the width message
        // (a 70000x10 picture, say), otherwise the coded data passed 16777215 bytes.
        const Status saved =
            SaveRKAV(CompressedPath(), picture, vertical_, std::uint8_t(threshold_));
        // The writer's own text names no reason: the row says which limit of the header.
        if (saved.Kind() == StatusKind::Unsupported)
            throw TechniqueFailure(picture.Width > kRkavMaxSide || picture.Height > kRkavMaxSide
                                       ? msg::kRkavTooWide
                                       : msg::kRkavTooMuchData);
        // Any other failure goes through RunChecked with the status already obtained, so the file
        // is not written a second time.
        RunChecked([&] { return saved; }, msg::kEncodeFailed);
    }
    void Decode(sImage& picture) override {
        RunChecked([&] { return LoadRKAV(CompressedPath(), picture); }, msg::kDecodeFailed);
    }

  private:
    bool vertical_;
    std::int32_t threshold_;  // 1..9
};

// LZW with a dictionary of 4096 codes and packets of 4096 bytes.
class WkavCoder : public BitmapFileCoder {
  public:
    WkavCoder(const std::string& folder, const std::string& stem)
        : BitmapFileCoder(folder, stem, ".wkav") {}

  private:
    // Default options compress.
    void Pack(const std::string& bitmap, const std::string& packed) override {
        lzw::CDCType options;
        RunChecked([&] { return lzw::CompressFile(bitmap, packed, options).status; },
                   msg::kEncodeFailed);
    }
    void Unpack(const std::string& packed, const std::string& restored) override {
        lzw::CDCType options;
        // One options type drives both directions; clearing Compress makes it decompress.
        options.Compress = false;
        RunChecked([&] { return lzw::DecompressFile(packed, restored, options).status; },
                   msg::kDecodeFailed);
    }
};

}  // namespace

std::unique_ptr<Coder> MakeKavCoder(const Technique& technique, std::int32_t rleThreshold,
                                    const std::string& folder) {
    // Each file is folder/stem plus its extension; WKAV takes folder and stem apart because
    // BitmapFileCoder builds its bitmap names from them too.
    const std::string stem = FileStem(technique);
    const std::string path = folder + "/" + stem;
    switch (technique.family) {
        case Family::Jkav:
            return std::make_unique<JkavCoder>(path + ".jkav", technique.quality);
        case Family::Pkav:
            return std::make_unique<PkavCoder>(path + ".pkav");
        case Family::RkavRows:
            // Rows and columns share the .rkav extension and differ only in the vertical flag.
            return std::make_unique<RkavCoder>(path + ".rkav", false, rleThreshold);
        case Family::RkavColumns:
            return std::make_unique<RkavCoder>(path + ".rkav", true, rleThreshold);
        case Family::Wkav:
            return std::make_unique<WkavCoder>(folder, stem);
        // Families not handled here give null.
        default:
            return nullptr;
    }
}

}  // namespace kav::techniques
