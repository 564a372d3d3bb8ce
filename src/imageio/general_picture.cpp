/*
 * Connects the program's files, sImage and Status to a KavPictureCodec, which is handed plain
 * buffers and two callback sinks. Reading loads the whole file under a size cap and lets the codec
 * decode into a fresh sImage through Allocate, which sizes the picture and hands back its pixel
 * memory. The caller's image is replaced only when the codec's header reports success. Writing
 * checks the extension against the codec's writable list, opens the output file and streams the
 * encoded bytes into it through WriteBytes. The file is committed only when both the file and the
 * codec report no failure.
 */
#include "imageio/general_picture.h"

#include <algorithm>
#include <cctype>
#include <new>
#include <sstream>

#include "imageio/messages.h"
#include "platform/binary_file.h"

namespace kav::imageio {
namespace {

// The largest file read whole: a cap-sized picture stored uncompressed at 16 bits a channel
// with alpha, and some room for its header.
constexpr std::int64_t kMaxFileBytes = kMaxImagePixels * 8 + (std::int64_t(1) << 20);

// The sink that takes the decoded pixels into an sImage.
std::uint32_t* Allocate(void* context, std::int32_t width, std::int32_t height) {
    // context is the sImage that ReadPictureBytesWith put in the sink. Sizes that are not
    // positive, or whose product passes the cap, return null. The product is taken in 64 bits, so
    // 70000 by 70000 does not wrap.
    auto& image = *static_cast<sImage*>(context);
    if (width <= 0 || height <= 0 || std::int64_t(width) * height > kMaxImagePixels) return nullptr;
    try {
        image.Pixels.Resize(width, height);
    } catch (const std::bad_alloc&) {
        return nullptr;
    } catch (const std::length_error&) {
        return nullptr;
    }
    // Width and Height are set only after a resize that succeeded, so a failed allocation leaves
    // them as they were.
    image.Width = width;
    image.Height = height;
    // The codec fills the pixels from the start of row 0.
    return image.Pixels.Row(0).data();
}

// The sink that takes encoded bytes into the output file.
int WriteBytes(void* context, const std::uint8_t* bytes, std::size_t size) {
    // The byte sink answers 1 for bytes written and 0 for a failed write.
    return static_cast<platform::OutputFile*>(context)->Write(std::span(bytes, size)) ? 1 : 0;
}

// An unknown format is WrongType, and a picture over the cap is Unsupported with its declared
// size. Running out of memory is Damaged with that size, and anything else is a damaged file.
Status Refusal(const KavPictureHeader& header, const std::string& name) {
    const std::string width = std::to_string(header.width), height = std::to_string(header.height);
    switch (header.outcome) {
        case KAV_PICTURE_UNKNOWN_FORMAT:
            return Status::Failure(StatusKind::WrongType, Message(msg::kUnknownFormat, name));
        case KAV_PICTURE_TOO_LARGE:
            return Status::Failure(StatusKind::Unsupported,
                                   Message(msg::kTooLarge, name, {width, height}));
        case KAV_PICTURE_NO_MEMORY:
            return Status::Failure(StatusKind::Damaged,
                                   Message(msg::kNoMemory, name, {width, height}));
        default:
            return Status::Failure(StatusKind::Damaged, Message(msg::kDamaged, name));
    }
}

// The whole file at path, or why not.
Status ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    platform::InputFile file(path);
    if (!file.IsOpen()) {
        const int error = file.Error();
        return Status::CannotOpen(path, error, Status::CannotOpen(path, error, {}).FileProblem());
    }
    const std::int64_t size = file.Size();
    if (size < 0 || size > kMaxFileBytes)
        return Status::Failure(StatusKind::Unsupported, Message(msg::kFileTooLarge, path));
    try {
        bytes.resize(std::size_t(size));
    } catch (const std::bad_alloc&) {
        return Status::Failure(StatusKind::Unsupported, Message(msg::kFileTooLarge, path));
    }
    bytes.resize(file.Read(bytes));  // a file that shrank meanwhile is read as it now is
    return {};
}

}  // namespace

std::string Message(const char* pattern, const std::string& name,
                    std::initializer_list<std::string> more) {
    std::vector<std::string> values{name};
    values.insert(values.end(), more);
    std::string text;
    for (const char* c = pattern; *c; ++c) {
        const std::size_t index =
            c[0] == '%' && c[1] >= '1' && c[1] <= '9' ? std::size_t(c[1] - '1') : values.size();
        if (index < values.size()) {
            text += values[index];
            ++c;
        } else {
            text += *c;
        }
    }
    return text;
}

std::string LowerExtension(const std::string& path) {
    std::string extension = UpperExtension(path);
    if (!extension.empty()) extension.erase(0, 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension;
}

// Two short names are widened: "jpg" gives "Image JPEG" and "tif" gives "Image TIFF", while "png"
// simply gives "Image PNG".
std::string FormatName(const std::string& format) {
    std::string upper = format;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    if (upper == "JPG") upper = "JPEG";
    if (upper == "TIF") upper = "TIFF";
    return "Image " + upper;
}

Status ReadPictureBytesWith(const KavPictureCodec& codec, std::span<const std::uint8_t> bytes,
                            const std::string& name, sImage& image, sFichier* info) {
    if (bytes.empty())
        return Status::Failure(StatusKind::WrongType, Message(msg::kEmptyFile, name));
    sImage read;
    // Set before decoding, because Allocate sets only the size and the pixels.
    read.NbColors = 16777216;
    read.BitsPerPixel = image.BitsPerPixel;
    KavPixelSink sink{&read, Allocate};
    KavPictureHeader header{};
    // The lowered extension goes along as a hint, and the pixel cap lets the codec refuse from the
    // header. The outcome, size and format name come back in header.
    codec.read(bytes.data(), bytes.size(), LowerExtension(name).c_str(), kMaxImagePixels, &sink,
               &header);
    if (header.outcome != KAV_PICTURE_OK) return Refusal(header, name);
    // Only a successful outcome replaces the caller's image. On failure, read is dropped along
    // with whatever Allocate gave it.
    image = std::move(read);
    if (info) {
        info->Name = FileNameOnly(name);
        info->Format = FormatName(header.format);
        info->Size = std::int32_t(std::min<std::size_t>(bytes.size(), INT32_MAX));
    }
    return {};
}

Status ReadPictureWith(const KavPictureCodec& codec, const std::string& path, sImage& image,
                       sFichier* info) {
    std::vector<std::uint8_t> bytes;
    if (Status read = ReadWholeFile(path, bytes); !read) return read;
    return ReadPictureBytesWith(codec, bytes, path, image, info);
}

Status WritePictureWith(const KavPictureCodec& codec, const std::string& path,
                        const sImage& image) {
    const std::string extension = LowerExtension(path);
    // Refuses before touching the disk when the codec does not write this extension.
    const std::vector<std::string> writable = ExtensionsOf(codec, true);
    if (std::find(writable.begin(), writable.end(), extension) == writable.end())
        return Status::Failure(StatusKind::Unsupported, Message(msg::kUnknownOutput, path));
    platform::OutputFile file(path);
    if (!file.IsOpen()) return Status::CannotWrite(path, file.Error());
    KavByteSink sink{&file, WriteBytes};
    KavPictureHeader header{};
    // When the image has no pixels, null is passed with the image's sizes, and the codec's outcome
    // decides.
    const TColor* pixels = image.Pixels.IsNull() ? nullptr : image.Pixels.AllPixels().data();
    codec.write(pixels, image.Width, image.Height, extension.c_str(), &sink, &header);
    // File errors are checked first, so a failed write is reported as such even when the codec
    // also reports failure.
    if (!file.Ok()) return Status::CannotWrite(path, file.Error());
    if (header.outcome != KAV_PICTURE_OK)
        return Status::Failure(StatusKind::Unsupported,
                               Message(msg::kCannotEncode, path, {FormatName(extension)}));
    // Commit runs only after both checks, so nothing is committed when either one reports failure.
    if (!file.Commit()) return Status::CannotWrite(path, file.Error());
    return {};
}

std::vector<std::string> ExtensionsOf(const KavPictureCodec& codec, bool writable) {
    // Two calls: the first, with no buffer, returns the length needed, which is taken to count a
    // terminating zero. The second fills the buffer, and the -1 drops that zero. Example: for "png
    // jpg" the count is 8, so the string is sized 8 and then cut to 7. Sorting before unique
    // removes every duplicate.
    std::string list(codec.formats(writable ? 1 : 0, nullptr, 0), '\0');
    list.resize(codec.formats(writable ? 1 : 0, list.data(), list.size()) - 1);
    std::vector<std::string> extensions;
    std::istringstream words(list);
    for (std::string word; words >> word;) extensions.push_back(word);
    std::sort(extensions.begin(), extensions.end());
    extensions.erase(std::unique(extensions.begin(), extensions.end()), extensions.end());
    return extensions;
}

bool LooksReadable(const KavPictureCodec& codec, const std::string& path) {
    std::vector<std::uint8_t> bytes;
    // A file that cannot be read, is over the cap or is empty counts as not readable. Only the
    // header is probed, though the whole file is loaded.
    if (!ReadWholeFile(path, bytes) || bytes.empty()) return false;
    KavPictureHeader header{};
    codec.probe(bytes.data(), bytes.size(), LowerExtension(path).c_str(), &header);
    return header.outcome == KAV_PICTURE_OK;
}

}  // namespace kav::imageio
