#pragma once
// A comparison window shown offscreen for one test, its file dialogs answered by the test and
// its messages recorded; and `kav bench`'s own rows for the same picture, to hold it to.
#include <QJsonObject>
#include <memory>
#include <string>
#include <vector>

#include "gui/common/file_dialog.h"
#include "gui/compare/comparison_window.h"
#include "image/image.h"
#include "support/test_support.h"

namespace kav::test {

// The table's rows: one for each technique, the lossy ones at the chosen quality.
inline const int kTableRows = int(techniques::AllFamilies().size());

class ComparisonFixture {
  public:
    ComparisonFixture();
    ~ComparisonFixture();

    // Writes picture as a bitmap named name and returns its path.
    std::string WriteBitmap(const std::string& name, const sImage& picture);
    // Opens path through "Ouvrir…"; false when the window did not settle in time.
    bool Open(const std::string& path);
    // Waits until nothing is computed any more; false when that took too long.
    bool WaitUntilIdle();
    // The table's row named name (as the model holds it), -1 when absent.
    int RowNamed(const std::string& name) const;

    TempDir dir;
    MessageRecorder messages;
    platform::ScopedFileDialogAnswers dialogs;
    std::unique_ptr<gui::ComparisonWindow> window;
};

// `kav bench` on path: its JSON objects, one per technique.
std::vector<QJsonObject> BenchJson(const std::string& path, const std::string& quality,
                                   int threshold);
// `kav bench --format csv` on path, its lines.
std::vector<std::string> BenchCsvLines(const std::string& path, const std::string& quality,
                                       int threshold);
// `kav bench FOLDER --summary --format csv`: its summary's table, header first.
std::vector<std::string> BenchSummaryCsvLines(const std::string& folder, int threshold);
// The text's lines.
std::vector<std::string> Lines(const std::string& text);

}  // namespace kav::test
