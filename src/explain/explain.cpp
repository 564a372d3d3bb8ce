/*
 * Runs a picture through the chosen codec's own writer in a scratch folder, reads the written file
 * back into memory, and hands it to the method's accounting routine. For WKAV the intermediate
 * 24-bit bitmap is also written and read back, because its layout is needed to account for the LZW
 * file. The kMethods table maps each Method to its command-line key in both directions. Explain
 * must call WriteFile before ReadAll, since WriteFile fills the paths that ReadAll opens. The
 * bitmap is read only when WriteFile has set its path.
 */
#include "explain/explain.h"

#include <algorithm>
#include <array>

#include "explain/analysers.h"
#include "explain/messages.h"
#include "image/bitmap.h"
#include "jkav/jkav.h"
#include "lzw/wkav.h"
#include "pkav/pkav.h"
#include "platform/binary_file.h"
#include "platform/scratch_folder.h"
#include "rle/rkav_image.h"

namespace kav::explain {
namespace {

struct MethodName {
    Method method;
    const char* key;
};
// Both MethodKey and MethodFromKey search only this table, so a Method missing from it has the key
// "" and cannot be found from any key.
constexpr std::array<MethodName, 5> kMethods = {{
    {Method::Jkav, "jkav"},
    {Method::Pkav, "pkav"},
    {Method::RkavHorizontal, "rkav-horizontal"},
    {Method::RkavVertical, "rkav-vertical"},
    {Method::Wkav, "wkav"},
}};

Status ReadAll(const std::string& path, std::vector<std::uint8_t>& bytes) {
    platform::InputFile file(path);
    // A negative size is treated as a failure before resize, where converting it to size_t would
    // ask for an enormous buffer.
    if (!file.IsOpen() || file.Size() < 0) return Status::CannotOpen(path, file.Error(), {});
    bytes.resize(std::size_t(file.Size()));
    if (!file.ReadExact(bytes)) return Status::CannotOpen(path, file.Error(), {});
    return {};
}

// The technique's file, written by the same routine as `kav convert`'s (and `kav lzw
// compress`'s, with its default options); the 24-bit bitmap too for WKAV.
Status WriteFile(const sImage& picture, const Options& options,
                 const platform::ScratchFolder& folder, std::string& path, std::string& bitmap) {
    path = folder.File("explained");
    switch (options.method) {
        case Method::Jkav:
            // Quality is clamped before narrowing to uint8_t, so 250 becomes 100 instead of
            // wrapping, and a negative value becomes 0, the default tables.
            return SaveJKAV(path, picture, std::uint8_t(std::clamp(options.quality, 0, 100)));
        case Method::Pkav:
            return SavePKAV(path, picture);
        case Method::RkavHorizontal:
        case Method::RkavVertical:
            return SaveRKAV(path, picture, options.method == Method::RkavVertical,
                            std::uint8_t(options.threshold));
        case Method::Wkav: {
            // Setting this path is what tells Explain to read the bitmap back; the other methods
            // leave it empty.
            bitmap = folder.File("explained.bmp");
            if (Status saved = SaveBitmap(bitmap, picture); !saved) return saved;
            lzw::CDCType lzwOptions;
            return lzw::CompressFile(bitmap, path, lzwOptions).status;
        }
    }
    return {};
}

}  // namespace

const char* MethodKey(Method method) {
    for (const MethodName& m : kMethods)
        if (m.method == method) return m.key;
    // Unknown methods give an empty key instead of a null pointer.
    return "";
}

std::optional<Method> MethodFromKey(const std::string& key) {
    for (const MethodName& m : kMethods)
        if (key == m.key) return m.method;
    return std::nullopt;
}

Status AccountFile(const std::vector<std::uint8_t>& file, const Options& options,
                   const std::vector<std::uint8_t>& bitmap, Account& account) {
    // Keeping block at least 1 protects the grid's divisions by the block side.
    const std::int32_t block = std::max(options.block, 1);
    switch (options.method) {
        case Method::Jkav:
            return AccountJkav(file, block, account);
        case Method::Pkav:
            return AccountPkav(file, block, account);
        case Method::RkavHorizontal:
        case Method::RkavVertical:
            return AccountRkav(file, block, account);
        case Method::Wkav: {
            BitmapLayout layout;
            // The WKAV account needs the bitmap's layout, parsed from the bytes read back, because
            // the LZW stream holds that bitmap.
            if (!ReadBitmapLayout(bitmap, layout))
                return Status::Failure(StatusKind::Damaged, msg::kDamaged);
            return AccountWkav(file, layout, block, account);
        }
    }
    return {};
}

Status Explain(const sImage& picture, const Options& options, Explanation& result) {
    if (picture.Width <= 0 || picture.Height <= 0)
        return Status::Failure(StatusKind::Unsupported, msg::kEmptyPicture);
    // Every file is read into memory before this function returns, so the account never needs the
    // folder afterwards.
    const platform::ScratchFolder folder;
    // An empty path means the folder could not be made.
    if (folder.Path().empty()) return Status::Failure(StatusKind::CannotWrite, msg::kNoScratch);
    std::string path, bitmapPath;
    if (Status written = WriteFile(picture, options, folder, path, bitmapPath); !written)
        return written;
    std::vector<std::uint8_t> bitmap;
    // result.file is filled even when the accounting that follows fails.
    if (Status read = ReadAll(path, result.file); !read) return read;
    if (!bitmapPath.empty())
        if (Status read = ReadAll(bitmapPath, bitmap); !read) return read;
    return AccountFile(result.file, options, bitmap, result.account);
}

}  // namespace kav::explain
