#pragma once
// FolderSummaryView: the "Dossier" tab, the means over every picture of a folder: the BD-rate
// of each lossy technique against JPEG for PSNR and SSIM, the bits per pixel of each lossless
// one, how many pictures gave each value, and the files that could not be read. A value cell's
// Qt::UserRole holds the number (invalid when there is none).
#include <QWidget>
#include <optional>

#include "gui/compare/comparison_worker.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace kav::gui {

class FolderSummaryView : public QWidget {
    Q_OBJECT
  public:
    enum Column { TechniqueColumn, MeasureColumn, MeanColumn, PicturesColumn, ColumnCount };

    explicit FolderSummaryView(QWidget* parent = nullptr);

    void clear();  // no folder
    void showRunning(const QString& folder);
    void setSummary(FolderSummary summary);
    // The last folder's, once its run has ended.
    const std::optional<FolderSummary>& summary() const { return summary_; }

  signals:
    // "Exporter le résumé en CSV…" was clicked.
    void exportAsked();

  private:
    QLabel* headingLabel;
    QTableWidget* summaryTable;
    QLabel* skippedLabel;
    QPushButton* exportSummaryButton;

    std::optional<FolderSummary> summary_;
};

}  // namespace kav::gui
