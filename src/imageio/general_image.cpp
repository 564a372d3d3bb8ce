#include "imageio/general_image.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <cerrno>
#include <span>

#include "image/colour.h"
#include "platform/binary_file.h"

namespace kav::imageio {
namespace {

constexpr const char* kCannotRead = "Impossible de lire l'image « %1 » : %2";
constexpr const char* kTooLarge = "L'image « %1 » est trop grande (%2 x %3 pixels)";
constexpr const char* kCannotWrite = "Impossible d'écrire l'image « %1 » : %2";
constexpr const char* kUnknownFormat = "Format d'image inconnu : « %1 »";

std::vector<std::string> Extensions(const QList<QByteArray>& formats) {
    std::vector<std::string> result;
    for (const QByteArray& format : formats) result.push_back(format.toLower().toStdString());
    std::sort(result.begin(), result.end());
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

std::string LowerExtension(const std::string& path) {
    const std::string name = FileNameOnly(path);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return {};
    std::string extension = name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension;
}

bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

std::string Text(const char* pattern, const QString& a, const QString& b = {},
                 const QString& c = {}) {
    QString text = QString::fromUtf8(pattern).arg(a);
    if (!b.isNull()) text = text.arg(b);
    if (!c.isNull()) text = text.arg(c);
    return text.toStdString();
}

// "Image PNG", from the reader's format name.
std::string FormatName(const QByteArray& format) {
    QByteArray upper = format.toUpper();
    if (upper == "JPG") upper = "JPEG";
    if (upper == "TIF") upper = "TIFF";
    return "Image " + upper.toStdString();
}

}  // namespace

std::vector<std::string> ReadableExtensions() {
    return Extensions(QImageReader::supportedImageFormats());
}

std::vector<std::string> WritableExtensions() {
    return Extensions(QImageWriter::supportedImageFormats());
}

bool CanRead(const std::string& path) {
    return Contains(ReadableExtensions(), LowerExtension(path));
}

bool CanWrite(const std::string& path) {
    return Contains(WritableExtensions(), LowerExtension(path));
}

Status ReadPicture(const std::string& path, sImage& image, sFichier* info) {
    const QString name = QString::fromStdString(path);
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return Status::CannotOpen(path, errno != 0 ? errno : ENOENT,
                                  Text(kCannotRead, name, file.errorString()));
    const std::int64_t fileSize = file.size();
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    const QByteArray format = reader.format();
    const QSize size = reader.size();
    if (format.isEmpty())
        return Status::Failure(StatusKind::WrongType, Text(kCannotRead, name, reader.errorString()));
    // The header's size first: a picture the codecs would refuse is not decoded at all.
    if (size.isValid() &&
        std::int64_t(size.width()) * size.height() > kMaxImagePixels)
        return Status::Failure(StatusKind::Unsupported, Text(kTooLarge, name,
                                                             QString::number(size.width()),
                                                             QString::number(size.height())));
    // Qt's own limit on what one decoded picture may allocate, in megabytes: the cap's grid
    // with four bytes a pixel.
    reader.setAllocationLimit(int((kMaxImagePixels * 4) >> 20));
    QImage decoded;
    if (!reader.read(&decoded))
        return Status::Failure(StatusKind::Damaged, Text(kCannotRead, name, reader.errorString()));
    if (std::int64_t(decoded.width()) * decoded.height() > kMaxImagePixels)
        return Status::Failure(StatusKind::Unsupported,
                               Text(kTooLarge, name, QString::number(decoded.width()),
                                    QString::number(decoded.height())));

    // Transparent parts composed over white; 16-bit channels rounded to 8 by the conversion.
    if (decoded.hasAlphaChannel()) {
        QImage over(decoded.size(), QImage::Format_RGB32);
        over.fill(Qt::white);
        QPainter painter(&over);
        painter.drawImage(0, 0, decoded);
        painter.end();
        decoded = over;
    }
    decoded = decoded.convertToFormat(QImage::Format_RGB888);

    sImage read;
    read.Width = decoded.width();
    read.Height = decoded.height();
    read.NbColors = 16777216;
    read.BitsPerPixel = image.BitsPerPixel;
    read.Pixels.Resize(read.Width, read.Height);
    for (std::int32_t y = 0; y < read.Height; ++y) {
        const std::uint8_t* line = decoded.constScanLine(y);
        for (std::int32_t x = 0; x < read.Width; ++x, line += 3)
            read.Pixels[x][y] = RGB(line[0], line[1], line[2]);
    }
    image = std::move(read);
    if (info) {
        info->Name = FileNameOnly(path);
        info->Format = FormatName(format);
        info->Size = std::int32_t(std::min<std::int64_t>(fileSize, INT32_MAX));
    }
    return {};
}

Status WritePicture(const std::string& path, const sImage& image) {
    const QString name = QString::fromStdString(path);
    const std::string extension = LowerExtension(path);
    if (!Contains(WritableExtensions(), extension))
        return Status::Failure(StatusKind::Unsupported, Text(kUnknownFormat, name));
    QImage picture(image.Width, image.Height, QImage::Format_RGB888);
    for (std::int32_t y = 0; y < image.Height; ++y) {
        std::uint8_t* line = picture.scanLine(y);
        for (std::int32_t x = 0; x < image.Width; ++x, line += 3) {
            const TColor colour = image.Pixels[x][y];
            line[0] = GetRValue(colour);
            line[1] = GetGValue(colour);
            line[2] = GetBValue(colour);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, QByteArray::fromStdString(extension));
    if (!writer.write(picture))
        return Status::CannotWrite(path, EIO, Text(kCannotWrite, name, writer.errorString()));
    platform::OutputFile file(path);
    if (!file.IsOpen()) return Status::CannotWrite(path, file.Error());
    file.Write(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                         std::size_t(bytes.size())));
    if (!file.Commit()) return Status::CannotWrite(path, file.Error());
    return {};
}

}  // namespace kav::imageio
