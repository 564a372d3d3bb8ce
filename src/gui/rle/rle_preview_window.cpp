#include "gui/rle/rle_preview_window.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/common/image_canvas.h"
#include "gui/common/translation.h"
#include "gui/rle/rle_widgets.h"

namespace kav::gui {
namespace {

// Paints a picture at its own size.
class PictureWidget : public QWidget {
  public:
    explicit PictureWidget(const QImage& picture) : picture_(picture) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), palette().color(QPalette::Window));
        painter.drawImage(event->rect().topLeft(), picture_, event->rect());
    }

  private:
    const QImage& picture_;
};

}  // namespace

RlePreviewWindow::RlePreviewWindow(const char* caption, QWidget* parent)
    : QWidget(parent, Qt::Tool) {
    setWindowTitle(Tr(caption));
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName("pictureScroll");
    scroll_->setFrameShape(QFrame::NoFrame);
    auto* view = new PictureWidget(picture_);
    view->setObjectName("pictureView");
    scroll_->setWidget(view);
    // Any size, down to the picture of an empty image: the scroll bars come only when needed.
    scroll_->setMinimumSize(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);
    Paint(0, 0, nullptr);
}

QImage RlePreviewWindow::MakePicture(std::int32_t width, std::int32_t height, const PixGrid* grid,
                                     QColor background) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    QImage picture = platform::NewCanvasImage(width + 2 * kMargin, height + 2 * kMargin);
    picture.fill(background);
    if (grid && !grid->IsNull()) {
        platform::ImageCanvas canvas(picture);
        const std::int32_t rows = std::min(height, grid->Rows());
        const std::size_t columns = std::size_t(std::min(width, grid->Columns()));
        for (std::int32_t y = 0; y < rows; ++y)
            canvas.SetRow(kMargin, y + kMargin, grid->Row(y).first(columns));
    }
    return picture;
}

QColor RlePreviewWindow::Background() const {
    return palette().color(QPalette::Window);
}

void RlePreviewWindow::Paint(std::int32_t width, std::int32_t height, const PixGrid* grid) {
    SetPicture(MakePicture(width, height, grid, Background()));
}

void RlePreviewWindow::SetPicture(QImage picture) {
    picture_ = std::move(picture);
    scroll_->widget()->resize(picture_.size());
    scroll_->widget()->update();
    FitToScreen();
}

// The picture's size when the window fits the screen's available area with it; otherwise as
// much as fits, with scroll bars.
void RlePreviewWindow::FitToScreen() {
    const QSize wanted = picture_.size();
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return resize(wanted);
    const QRect available = screen->availableGeometry();
    // The window manager's frame around the client area; until the window manager has framed
    // the window, room for a title bar and borders.
    QSize frame = frameGeometry().size() - geometry().size();
    if (frame.isNull()) {
        constexpr int kBorders = 16;
        frame = QSize(kBorders, style()->pixelMetric(QStyle::PM_TitleBarHeight) + kBorders);
    }
    const QSize room = available.size() - frame;
    if (wanted.width() <= room.width() && wanted.height() <= room.height()) return resize(wanted);
    // Scroll bars take room from the picture's area: leave it for them.
    const int bar = scroll_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QSize withBars(std::min(wanted.width() + bar, room.width()),
                         std::min(wanted.height() + bar, room.height()));
    resize(withBars);
    if (frameGeometry().bottom() > available.bottom() ||
        frameGeometry().right() > available.right())
        CentreOnScreen(this);
}

void RlePreviewWindow::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    redraw();
}

void RlePreviewWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FitToScreen();  // now with the frame the window really has
    if (placed_) return;
    placed_ = true;
    CentreOnScreen(this);
}

}  // namespace kav::gui
