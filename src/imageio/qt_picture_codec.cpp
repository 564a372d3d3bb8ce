#include "imageio/qt_picture_codec.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <cstring>

#include "imageio/pixel_conversion.h"

namespace kav::imageio {
namespace {

// Copies text into a fixed field, cut at a whole UTF-8 character, always ended by a zero.
template <std::size_t N>
void CopyText(char (&field)[N], const QByteArray& text) {
    std::size_t length = std::min<std::size_t>(std::size_t(text.size()), N - 1);
    while (length > 0 && length < std::size_t(text.size()) &&
           (static_cast<unsigned char>(text[qsizetype(length)]) & 0xC0) == 0x80)
        --length;
    std::memcpy(field, text.constData(), length);
    field[length] = '\0';
}

void Clear(KavPictureHeader& header) {
    header = KavPictureHeader{};
    header.outcome = KAV_PICTURE_OK;
}

void Fail(KavPictureHeader& header, KavPictureOutcome outcome, const QString& detail = {}) {
    header.outcome = outcome;
    CopyText(header.detail, detail.toUtf8());
}

// A read-only device over the caller's bytes, without copying them.
class BytesDevice {
  public:
    BytesDevice(const std::uint8_t* bytes, std::size_t size)
        : data_(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), qsizetype(size))),
          buffer_(&data_) {
        buffer_.open(QIODevice::ReadOnly);
    }
    QIODevice* Device() { return &buffer_; }

  private:
    QByteArray data_;
    QBuffer buffer_;
};

// Reads the header: format and declared size. False (header filled) when no reader knows it.
bool ReadHeader(QImageReader& reader, KavPictureHeader& header) {
    const QByteArray format = reader.format();
    if (format.isEmpty()) {
        Fail(header, KAV_PICTURE_UNKNOWN_FORMAT, reader.errorString());
        return false;
    }
    CopyText(header.format, format.toLower());
    const QSize size = reader.size();
    if (size.isValid()) {
        header.width = size.width();
        header.height = size.height();
    }
    return true;
}

// Whether bytes are of the hinted format, asking that format's handler alone.
bool OfHintedFormat(const std::uint8_t* bytes, std::size_t size, const char* hint) {
    if (!hint || !*hint) return false;
    BytesDevice device(bytes, size);
    QImageReader reader(device.Device(), QByteArray(hint));
    reader.setAutoDetectImageFormat(false);
    return reader.canRead();
}

// The hinted format when the contents are of it; otherwise the contents decide, which loads
// every format's plugin (each with its library) to ask it.
void Prepare(QImageReader& reader, const std::uint8_t* bytes, std::size_t size, const char* hint) {
    if (!OfHintedFormat(bytes, size, hint)) return;
    reader.setFormat(QByteArray(hint));
    reader.setAutoDetectImageFormat(false);
}

void Probe(const std::uint8_t* bytes, std::size_t size, const char* hint,
           KavPictureHeader* header) {
    Clear(*header);
    BytesDevice device(bytes, size);
    QImageReader reader(device.Device());
    Prepare(reader, bytes, size, hint);
    ReadHeader(reader, *header);
}

// Channels wider than 8 bits (16-bit, 10-bit, floating point): read as 16-bit channels.
bool WideChannels(const QImage& image) {
    switch (image.format()) {
        case QImage::Format_Grayscale16:
        case QImage::Format_RGB30:
        case QImage::Format_BGR30:
        case QImage::Format_A2RGB30_Premultiplied:
        case QImage::Format_A2BGR30_Premultiplied:
            return true;
        default:
            return image.depth() > 32;
    }
}

// The format whose pixels ConvertRows takes.
QImage::Format ConvertibleFormat(const QImage& image) {
    if (WideChannels(image)) return QImage::Format_RGBA64;
    return image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
}

// Fills out (width x height values, row after row) from image, in a ConvertibleFormat.
void ConvertRows(const QImage& image, std::uint32_t* out) {
    const std::int32_t width = image.width(), height = image.height();
    if (image.format() == QImage::Format_RGBA64) {
        for (std::int32_t y = 0; y < height; ++y, out += width) {
            const auto* line = reinterpret_cast<const QRgba64*>(image.constScanLine(y));
            for (std::int32_t x = 0; x < width; ++x)  // x < width: one row
                out[x] =
                    FromRgba64(line[x].red(), line[x].green(), line[x].blue(), line[x].alpha());
        }
    } else if (image.format() == QImage::Format_ARGB32) {
        for (std::int32_t y = 0; y < height; ++y, out += width) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (std::int32_t x = 0; x < width; ++x) out[x] = FromArgb32(line[x]);
        }
    } else {
        for (std::int32_t y = 0; y < height; ++y, out += width) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (std::int32_t x = 0; x < width; ++x) out[x] = FromRgb32(line[x]);
        }
    }
}

bool Above(std::int64_t width, std::int64_t height, std::int64_t maxPixels) {
    return width * height > maxPixels;
}

void Read(const std::uint8_t* bytes, std::size_t size, const char* hint, std::int64_t maxPixels,
          KavPixelSink* sink, KavPictureHeader* header) {
    Clear(*header);
    BytesDevice device(bytes, size);
    QImageReader reader(device.Device());
    Prepare(reader, bytes, size, hint);
    reader.setAutoTransform(true);
    if (!ReadHeader(reader, *header)) return;
    // The header first: a picture above the cap is not decoded at all. Qt's own limit holds
    // for the pictures whose header says nothing of their size, and for decoded pictures
    // wider than four bytes a pixel.
    if (Above(header->width, header->height, maxPixels))
        return Fail(*header, KAV_PICTURE_TOO_LARGE);
    const std::int64_t limitBytes = maxPixels * 4;
    reader.setAllocationLimit(
        int(std::min<std::int64_t>((limitBytes + (1 << 20) - 1) >> 20, 1 << 30)));
    const QImage::Format decodedFormat = reader.imageFormat();
    if (decodedFormat != QImage::Format_Invalid && header->width > 0 &&
        std::int64_t(header->width) * header->height *
                (QImage::toPixelFormat(decodedFormat).bitsPerPixel() / 8) >
            limitBytes)
        return Fail(*header, KAV_PICTURE_TOO_LARGE);

    QImage image;
    if (!reader.read(&image) || image.isNull())
        return Fail(*header, KAV_PICTURE_DAMAGED, reader.errorString());
    header->width = image.width();
    header->height = image.height();
    if (Above(image.width(), image.height(), maxPixels))
        return Fail(*header, KAV_PICTURE_TOO_LARGE);
    // Converted before the sink's room is taken, so that at most two copies live at once.
    image.convertTo(ConvertibleFormat(image));
    std::uint32_t* out = sink->allocate(sink->context, image.width(), image.height());
    if (!out) return Fail(*header, KAV_PICTURE_NO_MEMORY);
    ConvertRows(image, out);
}

void Write(const std::uint32_t* pixels, std::int32_t width, std::int32_t height, const char* format,
           KavByteSink* sink, KavPictureHeader* header) {
    Clear(*header);
    header->width = width;
    header->height = height;
    CopyText(header->format, QByteArray(format).toLower());
    QImage picture(width, height, QImage::Format_RGB32);
    if (picture.isNull() && width > 0 && height > 0) return Fail(*header, KAV_PICTURE_NO_MEMORY);
    for (std::int32_t y = 0; y < height; ++y, pixels += width) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (std::int32_t x = 0; x < width; ++x) {  // x < width: one row
            const std::uint32_t c = pixels[x];
            line[x] = qRgb(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff));
        }
    }
    // Encoded in memory first: some writers (TIFF) go back to patch what they wrote.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, QByteArray(format));
    if (!writer.write(picture))
        return Fail(*header, KAV_PICTURE_CANNOT_WRITE, writer.errorString());
    picture = QImage();
    if (!sink->write(sink->context, reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                     std::size_t(bytes.size())))
        Fail(*header, KAV_PICTURE_CANNOT_WRITE);
}

std::size_t Formats(int writable, char* buffer, std::size_t size) {
    QList<QByteArray> formats =
        writable ? QImageWriter::supportedImageFormats() : QImageReader::supportedImageFormats();
    QByteArray list;
    for (const QByteArray& format : formats) {
        if (!list.isEmpty()) list += ' ';
        list += format.toLower();
    }
    if (size > 0) {
        const std::size_t copied = std::min(std::size_t(list.size()), size - 1);
        std::memcpy(buffer, list.constData(), copied);
        buffer[copied] = '\0';
    }
    return std::size_t(list.size()) + 1;
}

constexpr KavPictureCodec kCodec = {KAV_PICTURE_CODEC_VERSION, Probe, Read, Write, Formats};

}  // namespace

const KavPictureCodec& QtPictureCodec() {
    return kCodec;
}

}  // namespace kav::imageio
