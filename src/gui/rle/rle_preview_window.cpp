#include "gui/rle/rle_preview_window.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "gui/rle/rle_widgets.h"
#include "platform/qt/image_canvas.h"

namespace kav::gui {

RlePreviewWindow::RlePreviewWindow(const char* caption, QWidget* parent) : QWidget(parent, Qt::Tool) {
    setWindowTitle(QString::fromUtf8(caption));
    setAttribute(Qt::WA_OpaquePaintEvent);
    Paint(0, 0, nullptr);
}

void RlePreviewWindow::Paint(std::int32_t width, std::int32_t height, const PixGrid* grid) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    picture_ = platform::NewCanvasImage(width + 2 * kMargin, height + 2 * kMargin);
    picture_.fill(palette().color(QPalette::Window));
    resize(picture_.size());
    if (grid && !grid->IsNull()) {
        platform::ImageCanvas canvas(picture_);
        const std::int32_t rows = std::min(height, grid->Rows());
        const std::size_t columns = std::size_t(std::min(width, grid->Columns()));
        for (std::int32_t y = 0; y < rows; ++y)
            canvas.SetRow(kMargin, y + kMargin, grid->Row(y).first(columns));
    }
    update();
}

void RlePreviewWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    painter.drawImage(event->rect().topLeft(), picture_, event->rect());
}

void RlePreviewWindow::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    FormClick();
}

void RlePreviewWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (placed_) return;
    placed_ = true;
    CentreOnScreen(this);
}

}  // namespace kav::gui
