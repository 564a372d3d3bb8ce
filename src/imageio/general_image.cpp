/*
 * Reads and writes pictures through the table that PictureFormats returns. A reader is chosen by
 * the first format whose recognises accepts the bytes, and a writer by matching the target path's
 * extension against each format's written words. Reading loads the whole file under a size cap,
 * decodes into a fresh sImage and moves it into the caller's image only on success, so a failure
 * leaves that image as it was. Writing encodes the whole picture in memory before the output file
 * is opened, then writes and commits it. Each refusal becomes a Status whose text Message builds
 * from a pattern and the file's name.
 */
#include "imageio/general_image.h"

#include <algorithm>
#include <cctype>
#include <new>
#include <sstream>

#include "imageio/messages.h"
#include "imageio/picture_format.h"
#include "platform/binary_file.h"

namespace kav::imageio {
namespace {

// The largest file read whole: a cap-sized picture stored uncompressed at 16 bits a channel
// with alpha, and some room for its header.
constexpr std::int64_t kMaxFileBytes = kMaxImagePixels * 8 + (std::int64_t(1) << 20);

// Splits a space-separated list into its words; runs of spaces give no empty word, so an empty
// list gives none.
std::vector<std::string> Words(const char* list) {
    std::vector<std::string> words;
    std::istringstream in(list);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Gathers the extension words of every format, or only of those with a write function when
// writable is set; the result is sorted, and a word two formats share appears twice.
std::vector<std::string> Extensions(bool writable) {
    std::vector<std::string> extensions;
    for (const PictureFormat& format : PictureFormats())
        if (!writable || format.write)
            for (std::string& word : Words(format.extensions))
                extensions.push_back(std::move(word));
    std::sort(extensions.begin(), extensions.end());
    return extensions;
}

// The path's extension is lowered first, so "PHOTO.PNG" matches "png"; a path without an extension
// never matches, since Words yields no empty word.
bool Listed(const std::vector<std::string>& extensions, const std::string& path) {
    return std::ranges::find(extensions, LowerExtension(path)) != extensions.end();
}

// The first format in table order whose recognises accepts the bytes wins, so the table's order
// decides between formats whose signatures overlap.
const PictureFormat* FormatOf(std::span<const std::uint8_t> bytes) {
    for (const PictureFormat& format : PictureFormats())
        if (format.recognises(bytes)) return &format;
    return nullptr;
}

// Matches against each format's written list, which may differ from the extensions it reads; the
// list is split again on every call.
const PictureFormat* WriterFor(const std::string& extension) {
    for (const PictureFormat& format : PictureFormats()) {
        const std::vector<std::string> words = Words(format.written);
        if (std::ranges::find(words, extension) != words.end()) return &format;
    }
    return nullptr;
}

// "Image PNG" from "png".
std::string FormatName(std::string format) {
    std::transform(format.begin(), format.end(), format.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return "Image " + format;
}

// Maps a report that is not Ok to a status. A picture over the cap is Unsupported and names its
// declared width and height. Running out of memory counts as Damaged, with the same size. An
// unsupported kind carries the reader's detail, and any other outcome reads as a damaged file.
Status Refusal(const ReadReport& report, const std::string& name) {
    const std::string width = std::to_string(report.width), height = std::to_string(report.height);
    switch (report.outcome) {
        case ReadOutcome::TooLarge:
            return Status::Failure(StatusKind::Unsupported,
                                   Message(msg::kTooLarge, name, {width, height}));
        case ReadOutcome::NoMemory:
            return Status::Failure(StatusKind::Damaged,
                                   Message(msg::kNoMemory, name, {width, height}));
        case ReadOutcome::Unsupported:
            return Status::Failure(StatusKind::Unsupported,
                                   Message(msg::kUnsupportedKind, name, {report.detail}));
        default:
            return Status::Failure(StatusKind::Damaged, Message(msg::kDamaged, name));
    }
}

// The whole file at path, or why not.
Status ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    platform::InputFile file(path);
    if (!file.IsOpen()) {
        const int error = file.Error();
        // The inner status is built only to ask FileProblem about the error number, and its answer
        // goes into the status returned.
        return Status::CannotOpen(path, error, Status::CannotOpen(path, error, {}).FileProblem());
    }
    const std::int64_t size = file.Size();
    // A negative size means the size could not be taken. The cap allows 8 bytes a pixel: four
    // channels of two bytes each.
    if (size < 0 || size > kMaxFileBytes)
        return Status::Failure(StatusKind::Unsupported, Message(msg::kFileTooLarge, path));
    try {
        bytes.resize(std::size_t(size));
    } catch (const std::bad_alloc&) {
        // A buffer the allocator refuses is reported the same way as a file over the cap.
        return Status::Failure(StatusKind::Unsupported, Message(msg::kFileTooLarge, path));
    }
    bytes.resize(file.Read(bytes));  // a file that shrank meanwhile is read as it now is
    return {};
}

}  // namespace

// Example: pattern "%1 : %2 x %3", name "a.png" and more {"640", "480"} give "a.png : 640 x 480".
// %1 is always the name. A %n past the values given, "%0", or a % with no digit after it is copied
// as it stands; when % ends the pattern, c[1] is the terminator.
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

// Drops the first character of UpperExtension's result, the dot by the header's contract, then
// lowers the rest.
std::string LowerExtension(const std::string& path) {
    std::string extension = UpperExtension(path);
    if (!extension.empty()) extension.erase(0, 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension;
}

std::vector<std::string> ReadableExtensions() {
    return Extensions(false);
}

std::vector<std::string> WritableExtensions() {
    return Extensions(true);
}

// Judged by the name alone; ReadPicture may still refuse the contents.
bool CanRead(const std::string& path) {
    return Listed(ReadableExtensions(), path);
}

bool CanWrite(const std::string& path) {
    return Listed(WritableExtensions(), path);
}

// With a cap of zero the reader reports the picture as too large once its header is read. The
// outline therefore takes the size from the report whatever its outcome, and prefers the format
// name the reader gives.
bool Recognise(std::span<const std::uint8_t> bytes, PictureOutline* outline) {
    const PictureFormat* format = FormatOf(bytes);
    if (!format) return false;
    if (outline) {
        // A cap of no pixels at all: the reader stops at the header, and says the size.
        ReadLimits header;
        header.maxPixels = 0;
        sImage none;
        const ReadReport report = format->read(bytes, header, none);
        *outline = {report.format.empty() ? format->name : report.format, report.width,
                    report.height};
    }
    return true;
}

// Decodes the whole picture and throws it away, so it costs as much as a full read.
bool LooksReadable(const std::string& path) {
    sImage image;
    return ReadPicture(path, image).Ok();
}

Status ReadPictureBytes(std::span<const std::uint8_t> bytes, const std::string& name, sImage& image,
                        sFichier* info) {
    if (bytes.empty())
        return Status::Failure(StatusKind::WrongType, Message(msg::kEmptyFile, name));
    const PictureFormat* format = FormatOf(bytes);
    if (!format) return Status::Failure(StatusKind::WrongType, Message(msg::kUnknownFormat, name));
    sImage read;
    ReadReport report;
    try {
        // Default limits apply here. An allocation failure inside the reader becomes NoMemory
        // instead of leaving the function.
        report = format->read(bytes, ReadLimits{}, read);
    } catch (const std::bad_alloc&) {
        report = ReadReport::Failed(ReadOutcome::NoMemory);
    }
    if (report.outcome != ReadOutcome::Ok) return Refusal(report, name);
    // 16777216 is 2 to the 24th, the count of 24-bit colours. The caller's BitsPerPixel is carried
    // into the fresh image, as the header promises.
    read.NbColors = 16777216;
    read.BitsPerPixel = image.BitsPerPixel;
    // Only now does the caller's image change, after every failure has already returned.
    image = std::move(read);
    if (info) {
        info->Name = FileNameOnly(name);
        info->Format = FormatName(report.format.empty() ? format->name : report.format);
        // The size field is 32-bit, so larger inputs are recorded as INT32_MAX.
        info->Size = std::int32_t(std::min<std::size_t>(bytes.size(), INT32_MAX));
    }
    return {};
}

Status ReadPicture(const std::string& path, sImage& image, sFichier* info) {
    std::vector<std::uint8_t> bytes;
    if (Status read = ReadWholeFile(path, bytes); !read) return read;
    return ReadPictureBytes(bytes, path, image, info);
}

Status WritePicture(const std::string& path, const sImage& image, int quality) {
    const PictureFormat* format = WriterFor(LowerExtension(path));
    if (!format)
        return Status::Failure(StatusKind::Unsupported, Message(msg::kUnknownOutput, path));
    // Encoded in memory first: nothing is written unless the whole picture could be encoded.
    std::vector<std::uint8_t> bytes;
    bool encoded = false;
    try {
        // An empty picture is never handed to the encoder. Quality is brought into 1..100, so 0
        // becomes 1 and 150 becomes 100.
        encoded = image.Width > 0 && image.Height > 0 &&
                  format->write(image, std::clamp(quality, 1, 100), bytes);
    } catch (const std::bad_alloc&) {
        encoded = false;
    }
    if (!encoded)
        return Status::Failure(StatusKind::Unsupported,
                               Message(msg::kCannotEncode, path, {FormatName(format->name)}));
    // The file is opened only after encoding has succeeded, and Commit runs only after every byte
    // was written.
    platform::OutputFile file(path);
    if (!file.IsOpen()) return Status::CannotWrite(path, file.Error());
    if (!file.Write(bytes) || !file.Commit()) return Status::CannotWrite(path, file.Error());
    return {};
}

}  // namespace kav::imageio
