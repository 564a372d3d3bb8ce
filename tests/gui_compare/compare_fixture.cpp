/*
 * Supports the comparison window tests: a fixture that shows a 1200×850 window, writes bitmaps
 * into its temporary folder, and opens them by queuing a file dialog answer, clicking the open
 * button and waiting until the window stops computing. Free helpers run the bench command in
 * process with one job and split its output into lines, JSON objects, or the summary block that
 * follows the first empty line.
 */
#include "compare_fixture.h"

#include <QJsonDocument>
#include <QTest>
#include <algorithm>
#include <sstream>

#include "cli/commands.h"
#include "gui/compare/technique_table_model.h"
#include "image/bitmap.h"

namespace kav::test {
namespace {

constexpr int kRunTimeoutMs = 180000;  // the whole suite's machine is shared and may be slow

CommandOutcome Bench(const std::string& path, const std::string& quality, int threshold,
                     const char* format) {
    // The path comes first, then quality, threshold and the output format.
    return RunCommand(cli::RunBench,
                      {path, "--quality", quality, "--threshold", std::to_string(threshold),
                       "--format", format, "--jobs", "1"});
}

}  // namespace

ComparisonFixture::ComparisonFixture() : window(std::make_unique<gui::ComparisonWindow>()) {
    window->resize(1200, 850);
    window->show();
}

ComparisonFixture::~ComparisonFixture() {
    // The window goes in the destructor body, so it is destroyed before the dialog answers,
    // message recorder and temporary folder it may still use.
    window.reset();
}

std::string ComparisonFixture::WriteBitmap(const std::string& name, const sImage& picture) {
    const std::string path = dir.File(name);
    if (!SaveBitmap(path, picture)) throw std::runtime_error("cannot write " + path);
    return path;
}

bool ComparisonFixture::Open(const std::string& path) {
    // The answer must be queued before the click, because the click is what asks the dialog for a
    // path.
    dialogs.Answer(path);
    OpenButton()->click();
    return WaitUntilIdle();
}

bool ComparisonFixture::WaitUntilIdle() {
    // qWaitFor keeps processing events while it polls, so the window's work can finish; it returns
    // false after kRunTimeoutMs.
    return QTest::qWaitFor([this] { return !window->isComputing(); }, kRunTimeoutMs);
}

int ComparisonFixture::RowNamed(const std::string& name) const {
    // Searches the model's own row order, not the sorted view's, and returns the first row whose
    // name matches.
    for (int r = 0; r < TableModel()->rowCount(); ++r)
        if (TableModel()->row(r).Name == name) return r;
    return -1;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    // getline drops each newline, and a final newline adds no trailing empty line; "a\n\nb" gives
    // "a", "", "b".
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

std::vector<QJsonObject> BenchJson(const std::string& path, const std::string& quality,
                                   int threshold) {
    std::vector<QJsonObject> rows;
    for (const std::string& line : Lines(Bench(path, quality, threshold, "json").out))
        rows.push_back(QJsonDocument::fromJson(QByteArray::fromStdString(line)).object());
    return rows;
}

std::vector<std::string> BenchCsvLines(const std::string& path, const std::string& quality,
                                       int threshold) {
    return Lines(Bench(path, quality, threshold, "csv").out);
}

std::vector<std::string> BenchSummaryCsvLines(const std::string& folder, int threshold) {
    const std::vector<std::string> lines = Lines(
        RunCommand(cli::RunBench, {folder, "--summary", "--threshold", std::to_string(threshold),
                                   "--format", "csv", "--jobs", "1"})
            .out);
    // The summary follows the rows' table and its empty line.
    const auto blank = std::find(lines.begin(), lines.end(), std::string());
    // For lines "h", "r", "", "s1", "s2", the result is "s1", "s2"; without an empty line it is
    // empty.
    return blank == lines.end() ? std::vector<std::string>() : std::vector(blank + 1, lines.end());
}

}  // namespace kav::test
