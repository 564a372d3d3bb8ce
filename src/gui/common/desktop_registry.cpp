/*
 * Turns the collected registry values into freedesktop files. WriteDefaultValue only records each
 * key and value. Finish then reads back, for each own extension, the program identifier, its
 * description, icon file and open command, and keeps the types that have a program. It writes
 * their icons as PNG, then the MIME package and the desktop entry under the data folder, and
 * lastly lets the installed cache tools refresh.
 */
#include "gui/common/desktop_registry.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <sstream>

#include "kav_desktop_entry.h"
#include "platform/binary_file.h"

namespace kav::platform {
namespace {

constexpr const char* kExtensions[] = {".jkav", ".pkav", ".rkav", ".wkav"};
// Each own format begins with its magic, which lets the desktop recognise a renamed file.
constexpr const char* kMagic[] = {"JKAV", "PKAV", "RKAV", "WKAV"};
// The application icon that an installation puts in the icon theme.
constexpr const char* kInstalledIcon = "kav-studio";

// Replaces the four characters that XML markup gives meaning to here; applied to the description
// text of the MIME package.
std::string XmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

bool WriteFile(const QString& path, std::span<const char> bytes, std::string& error) {
    // Parent folders are created first, so a fresh data folder needs no preparation; a failed
    // open, write or commit all give the same message naming the path.
    QDir().mkpath(QFileInfo(path).absolutePath());
    OutputFile out(path.toStdString());
    if (out.IsOpen() &&
        out.Write({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}) &&
        out.Commit())
        return true;
    error = msg::kCannotWriteFile + path.toStdString();
    return false;
}

// Runs a cache tool on folder when it is installed; its absence or failure is not an error.
void RefreshCache(const char* tool, const QString& folder) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) return;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, {folder});
    // The wait is bounded to 30 seconds and its result ignored; the QProcess destroyed on return
    // ends a tool still running.
    process.waitForFinished(30000);
}

std::string MimePackage(const std::vector<DesktopFileType>& types) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    for (std::size_t i = 0; i < types.size(); ++i) {
        const DesktopFileType& t = types[i];
        xml += "  <mime-type type=\"" + t.MimeType + "\">\n";
        xml += "    <comment>" + XmlEscaped(t.Description) + "</comment>\n";
        xml += "    <icon name=\"" + t.IconName + "\"/>\n";
        xml += "    <glob pattern=\"*" + t.Extension + "\"/>\n";
        xml += "    <magic priority=\"50\">\n      <match type=\"string\" offset=\"0\" value=\"" +
               std::string(kMagic[i]) + "\"/>\n    </magic>\n";
        xml += "  </mime-type>\n";
    }
    return xml + "</mime-info>\n";
}

// The picture types of the package's MimeType= line ("image/png;..."): the program is offered
// for them ("Ouvrir avec") without being registered as their default.
std::string PictureTypes(const std::string& mimeTypeLine) {
    // Everything after the first '=' is split at ';' and only values beginning with image/ are
    // kept, each followed by ';': MimeType=image/png;text/plain;image/bmp gives
    // image/png;image/bmp;.
    std::istringstream values(mimeTypeLine.substr(mimeTypeLine.find('=') + 1));
    std::string pictures;
    for (std::string value; std::getline(values, value, ';');)
        if (value.starts_with("image/")) pictures += value + ";";
    return pictures;
}

// The package's entry with the lines that depend on this registration replaced.
std::string DesktopEntry(const std::vector<DesktopFileType>& types, const std::string& program,
                         const std::string& icon) {
    std::string mimeTypes;
    // Each registered type goes ahead of the package's picture types, e.g.
    // application/x-kav-jkav;application/x-kav-pkav;image/png;.
    for (const DesktopFileType& t : types) mimeTypes += t.MimeType + ";";
    std::istringstream lines(kPackagedDesktopEntry);
    std::string entry;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("Exec="))
            line = "Exec=" + DesktopExecLine(program);
        else if (line.starts_with("Icon="))
            line = "Icon=" + icon;
        else if (line.starts_with("MimeType="))
            line = "MimeType=" + mimeTypes + PictureTypes(line);
        entry += line + "\n";
    }
    return entry;
}

bool IsPlainCommandName(const std::string& program) {
    // Only letters, digits, '-', '_' and '.' qualify, so any path with a slash or space is quoted
    // by DesktopExecLine.
    return !program.empty() && std::all_of(program.begin(), program.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_' || c == '.';
    });
}

}  // namespace

std::string DesktopExecLine(const std::string& program) {
    // A plain name such as kav-studio gives kav-studio %f; the path /a$b gives "/a\\$b" %f, the $
    // escaped once by the Exec rules and that backslash doubled by the string rules.
    if (IsPlainCommandName(program)) return program + " %f";
    // Inside double quotes the entry's Exec rules escape ", `, $ and \ with a backslash; the
    // string rules of the file then double every backslash, and a literal % is written %%.
    std::string quoted = "\"";
    for (char c : program) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += "\\\\";
        // A % is written twice so that the entry's field codes do not read it.
        if (c == '%') quoted += '%';
        quoted += c == '\\' ? std::string("\\\\") : std::string(1, c);
    }
    return quoted + "\" %f";
}

bool DesktopRegistry::WriteDefaultValue(const std::string& key, const std::string& value,
                                        std::string&) {
    // entries_ keeps every call in order, repeats included; values_ keeps only the last value for
    // a key, which is what Finish reads. Recording never fails.
    entries_.push_back({key, value});
    values_[key] = value;
    return true;
}

std::string DesktopRegistry::Value(const std::string& key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? std::string() : it->second;
}

bool DesktopRegistry::Finish(std::string& error) {
    std::vector<DesktopFileType> types;
    for (const char* ext : kExtensions) {
        // The key \.jkav holds the program identifier; an extension without one, absent keys
        // reading as empty, is skipped.
        const std::string progId = Value(std::string("\\") + ext);
        if (progId.empty()) continue;
        DesktopFileType t;
        t.Extension = ext;
        // ext + 1 drops the dot: .jkav gives application/x-kav-jkav and the icon name
        // application-x-kav-jkav.
        t.MimeType = std::string("application/x-kav-") + (ext + 1);
        t.IconName = std::string("application-x-kav-") + (ext + 1);
        t.Description = Value("\\" + progId + "\\");
        t.IconFile = Value("\\" + progId + "\\DefaultIcon");
        t.Program = ProgramOfOpenCommand(Value("\\" + progId + "\\shell\\open\\command"));
        // A type whose open command yields no program is left out; with no type left, Finish
        // succeeds without writing anything.
        if (t.Program.empty()) continue;
        types.push_back(t);
    }
    if (types.empty()) return true;

    const QDir data(QString::fromStdString(dataHome_));
    for (const DesktopFileType& t : types) {
        // The icon theme knows PNG, not Windows icons: the icon is converted once read.
        const QImage icon(QString::fromStdString(t.IconFile));
        // An icon file that cannot be read as an image is skipped without error, and that type
        // then gets no PNG.
        if (icon.isNull()) continue;
        const QString png = data.filePath(QString("icons/hicolor/32x32/mimetypes/%1.png")
                                              .arg(QString::fromStdString(t.IconName)));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        // A failed conversion or write stops here, before the package and the entry are written.
        if (!icon.save(&buffer, "PNG") || !WriteFile(png, bytes, error)) {
            error = msg::kCannotWriteFile + png.toStdString();
            return false;
        }
    }
    const bool installed = !installedProgram_.empty();
    // The installed copy is named by its file name only, so the desktop finds it on the PATH;
    // otherwise the first type's program is used as given.
    const std::string program =
        installed ? QFileInfo(QString::fromStdString(installedProgram_)).fileName().toStdString()
                  : types.front().Program;
    const std::string icon = installed ? kInstalledIcon : types.front().IconName;
    // The package is written before the entry; if either fails, false is returned with the path in
    // error and no cache is refreshed.
    if (!WriteFile(data.filePath(kPackageFile), MimePackage(types), error) ||
        !WriteFile(data.filePath(kDesktopFile), DesktopEntry(types, program, icon), error))
        return false;
    RefreshCache("update-mime-database", data.filePath("mime"));
    RefreshCache("update-desktop-database", data.filePath("applications"));
    return true;
}

}  // namespace kav::platform
