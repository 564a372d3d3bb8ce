#pragma once
// File dialogs as the windows use them: an object that keeps its filter, file name, filter
// index and tag between uses, shown by Execute(). Filters are written as "Desc|*.ext|Desc2|*.ext2"
// (several patterns of one entry separated by ';'); indexes are 1-based. Each dialog remembers
// the folder of its last chosen file in the settings, under a key of its own, and opens there
// the next time (in this run and the next ones) unless its proposed name has a folder.
//
// Tests replace what Execute() shows with canned answers (ScopedFileDialogAnswers), so no
// window ever blocks a headless run.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace kav::platform {

// Folder: an existing folder is chosen, its path the answer's FileName.
enum class FileDialogKind { Open, Save, Folder };

// What a dialog asks: its kind, title, filter, pre-filled name and selected filter, and whether
// a save dialog asks before an existing file is chosen.
struct FileDialogRequest {
    FileDialogKind Kind = FileDialogKind::Open;
    std::string Title;
    std::string Filter;
    std::string FileName;
    int FilterIndex = 1;
    std::string Folder;  // where the dialog opens: the folder of the last chosen file, or empty
    bool ConfirmOverwrite = true;  // a save dialog asks before a file is replaced
};

// What the user answered: the chosen full path and the 1-based index of the chosen filter.
struct FileDialogAnswer {
    std::string FileName;
    int FilterIndex = 1;
};

// Shows a request; an empty optional means the user cancelled.
using FileDialogBackend =
    std::function<std::optional<FileDialogAnswer>(const FileDialogRequest&, QWidget* parent)>;

// Installs a backend and returns the previous one; an empty backend restores the Qt dialogs.
FileDialogBackend SetFileDialogBackend(FileDialogBackend backend);

class FileDialog {
  public:
    // settingsKey names the dialog in the settings; empty: one made from its kind and filter.
    explicit FileDialog(FileDialogKind kind, std::string filter = {}, std::string title = {},
                        std::string settingsKey = {});

    // Shows the dialog. On confirmation FileName and FilterIndex take the answer, the folder
    // is remembered and the result is true; on cancel nothing changes.
    bool Execute(QWidget* parent = nullptr);

    // The folder of the last file chosen in this dialog (this run or an earlier one); empty
    // when none was.
    std::string RememberedFolder() const;

    FileDialogKind Kind;
    std::string Filter;
    std::string Title;
    std::string FileName;  // in: the proposed name; out: the chosen full path
    int FilterIndex = 1;   // 1-based
    // Off for a window that asks its own question before replacing a file, so that the user
    // is asked once.
    bool ConfirmOverwrite = true;
    std::string SettingsKey;
};

// One Qt name filter per entry of a "Desc|*.ext|..." filter: "Desc (*.ext)". A description
// that already ends in its patterns is not repeated; ';'-separated patterns become spaces.
std::vector<std::string> QtNameFilters(const std::string& filter);

// Answers every dialog from a queue while it lives and records what was asked; an empty
// optional in the queue is a cancel, and an exhausted queue cancels too.
class ScopedFileDialogAnswers {
  public:
    ScopedFileDialogAnswers();
    ~ScopedFileDialogAnswers();
    ScopedFileDialogAnswers(const ScopedFileDialogAnswers&) = delete;
    ScopedFileDialogAnswers& operator=(const ScopedFileDialogAnswers&) = delete;

    void Answer(std::string fileName, int filterIndex = 1) {
        answers_.push_back(FileDialogAnswer{std::move(fileName), filterIndex});
    }
    void Cancel() { answers_.push_back(std::nullopt); }
    const std::vector<FileDialogRequest>& Requests() const { return requests_; }

  private:
    std::deque<std::optional<FileDialogAnswer>> answers_;
    std::vector<FileDialogRequest> requests_;
    FileDialogBackend previous_;
};

}  // namespace kav::platform
