/*
 * Runs file dialogs through a replaceable backend. FileDialog builds a request from its fields and
 * the folder remembered in QSettings under its settings key, then hands it to the current backend.
 * On acceptance it takes back the chosen file and 1-based filter index and remembers the file's
 * folder. Qt's widget dialog is the default backend; ScopedFileDialogAnswers swaps in one that
 * records requests and returns queued answers. Filters arrive as description|patterns pairs and
 * are converted by QtNameFilters.
 */
#include "gui/common/file_dialog.h"

#include <QCryptographicHash>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStringList>
#include <QTreeView>

namespace kav::platform {
namespace {

// Every separator starts a new part, so a||b gives a, an empty part and b, and an empty text gives
// one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// Empty patterns are dropped: *.jkav;;*.pkav; joined with ' ' gives *.jkav *.pkav.
std::string JoinPatterns(const std::string& patterns, char separator) {
    std::string joined;
    for (const std::string& p : Split(patterns, ';')) {
        if (p.empty()) continue;
        if (!joined.empty()) joined += separator;
        joined += p;
    }
    return joined;
}

// Large enough for the name, size, type and date columns side by side, each as wide as its
// texts, within the screen's available area.
void FitToScreen(QFileDialog& dialog) {
    // Bounded to nine tenths of the available area: on 1280x720 the limit is 1152x648 and 900x560
    // stays; on 800x600 it becomes 720x540.
    QSize size(900, 560);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    dialog.resize(size);
    // The places on the left wide enough for a folder's name.
    if (auto* panes = dialog.findChild<QSplitter*>("splitter"))
        panes->setSizes({size.width() / 5, size.width() - size.width() / 5});
    // treeView and splitter are object names of the widget dialog's own children; a step whose
    // child is absent is skipped. The name column takes the spare width.
    if (auto* details = dialog.findChild<QTreeView*>("treeView")) {
        QHeaderView* header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
}

std::optional<FileDialogAnswer> ShowQtDialog(const FileDialogRequest& request, QWidget* parent) {
    QFileDialog dialog(parent, QString::fromStdString(request.Title));
    const bool save = request.Kind == FileDialogKind::Save;
    // A save accepts a new name, an open only an existing file; a folder request then replaces
    // both settings.
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (request.Kind == FileDialogKind::Folder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
    }
    // Qt's own dialog speaks the loaded translation, whatever the desktop offers.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.ConfirmOverwrite);
    FitToScreen(dialog);
    QStringList filters;
    for (const std::string& f : QtNameFilters(request.Filter)) filters << QString::fromStdString(f);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // An index outside 1..count falls back to the first filter, the request's index being
        // 1-based.
        const int index = request.FilterIndex >= 1 && request.FilterIndex <= filters.size()
                              ? request.FilterIndex
                              : 1;
        dialog.selectNameFilter(filters[index - 1]);
    }
    if (!request.Folder.empty()) dialog.setDirectory(QString::fromStdString(request.Folder));
    if (!request.FileName.empty()) {
        const QFileInfo proposed(QString::fromStdString(request.FileName));
        // An absolute proposed name moves the dialog to its folder, over the remembered one; a
        // bare name is only preselected.
        if (proposed.isAbsolute()) dialog.setDirectory(proposed.absolutePath());
        dialog.selectFile(proposed.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // A selected filter not in the list, or no filters at all, gives index 1.
    const int chosen = int(filters.indexOf(dialog.selectedNameFilter()));
    return FileDialogAnswer{dialog.selectedFiles().first().toStdString(),
                            chosen < 0 ? 1 : chosen + 1};
}

FileDialogBackend& CurrentBackend() {
    static FileDialogBackend backend = ShowQtDialog;
    return backend;
}

}  // namespace

FileDialogBackend SetFileDialogBackend(FileDialogBackend backend) {
    FileDialogBackend previous = std::move(CurrentBackend());
    // An empty backend restores Qt's dialog; the previous one is returned so that a caller can put
    // it back.
    CurrentBackend() = backend ? std::move(backend) : FileDialogBackend(ShowQtDialog);
    return previous;
}

FileDialog::FileDialog(FileDialogKind kind, std::string filter, std::string title,
                       std::string settingsKey)
    : Kind(kind),
      Filter(std::move(filter)),
      Title(std::move(title)),
      SettingsKey(std::move(settingsKey)) {
    // Without a key, dialogs of the same kind and filter share one: the prefix plus the first 12
    // hex digits of the filter's MD5.
    if (SettingsKey.empty()) {
        const QByteArray digest =
            QCryptographicHash::hash(QByteArray::fromStdString(Filter), QCryptographicHash::Md5);
        const char* prefix = kind == FileDialogKind::Open   ? "open-"
                             : kind == FileDialogKind::Save ? "save-"
                                                            : "folder-";
        SettingsKey = std::string(prefix) + digest.toHex().left(12).toStdString();
    }
}

static QString FolderKey(const std::string& settingsKey) {
    return "fileDialogs/" + QString::fromStdString(settingsKey) + "/folder";
}

std::string FileDialog::RememberedFolder() const {
    return QSettings().value(FolderKey(SettingsKey)).toString().toStdString();
}

bool FileDialog::Execute(QWidget* parent) {
    const FileDialogRequest request{
        Kind, Title, Filter, FileName, FilterIndex, RememberedFolder(), ConfirmOverwrite};
    const std::optional<FileDialogAnswer> answer = CurrentBackend()(request, parent);
    // A cancelled dialog leaves FileName and FilterIndex unchanged.
    if (!answer) return false;
    FileName = answer->FileName;
    FilterIndex = answer->FilterIndex;
    // absolutePath gives the chosen entry's parent folder, so a folder dialog remembers the parent
    // of the chosen folder.
    const QString folder = QFileInfo(QString::fromStdString(FileName)).absolutePath();
    // The settings file is written only when the folder changes.
    if (folder.toStdString() != request.Folder)
        QSettings().setValue(FolderKey(SettingsKey), folder);
    return true;
}

std::vector<std::string> QtNameFilters(const std::string& filter) {
    std::vector<std::string> result;
    if (filter.empty()) return result;
    const std::vector<std::string> parts = Split(filter, '|');
    // Parts are read as description/patterns pairs; a last description without patterns is
    // ignored.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string description = parts[i];
        const std::string ownTail = " (" + JoinPatterns(parts[i + 1], ';') + ")";
        // Qt reads the patterns from the last parentheses of the text, separated by spaces.
        if (description.size() >= ownTail.size() &&
            description.compare(description.size() - ownTail.size(), ownTail.size(), ownTail) == 0)
            description.erase(description.size() - ownTail.size());
        // A description already ending in its own patterns loses that tail, so KAV
        // (*.jkav;*.pkav)|*.jkav;*.pkav becomes KAV (*.jkav *.pkav).
        result.push_back(description + " (" + JoinPatterns(parts[i + 1], ' ') + ")");
    }
    return result;
}

// The replacement backend records every request and answers with the queued answers, front first;
// once they run out it answers like a cancelled dialog.
ScopedFileDialogAnswers::ScopedFileDialogAnswers()
    : previous_(SetFileDialogBackend([this](const FileDialogRequest& request, QWidget*) {
          requests_.push_back(request);
          if (answers_.empty()) return std::optional<FileDialogAnswer>();
          std::optional<FileDialogAnswer> answer = answers_.front();
          answers_.pop_front();
          return answer;
      })) {}

ScopedFileDialogAnswers::~ScopedFileDialogAnswers() {
    // Restores the backend current at construction, so scopes nest.
    SetFileDialogBackend(std::move(previous_));
}

}  // namespace kav::platform
